/*
 * Builds the editor's two start-up windows around a picture: a frameless, always-on-top splash
 * window sized exactly to its picture, and a fixed-size about dialog showing a picture above a row
 * with the program icon, the version and credit text, and an OK button. The splash is constructed
 * first and then shown through ShowForAWhile, which centres it, paints it at once and schedules
 * its own hiding.
 */
#include "editor/app/SplashAbout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/resources/EditorPictures.h"

namespace tessaly {

namespace {

// Joined below the version line of the about box; each newline starts a new line of that label.
constexpr const char* kCreditLines =
    "A two-dimensional role-playing game editor.\n"
    "Built with Qt, zlib and the Tessaly contributors' own code.\n"
    "Pictures and sounds of the run-time package are original works.";

}  // namespace

TFormSplash::TFormSplash() : QWidget(nullptr), picture_(SplashPicture()) {
  setObjectName(QStringLiteral("FormSplash"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  auto* label = new QLabel(this);
  label->setPixmap(picture_);
  // The label and the window both take the picture's size, so the picture fills the frameless
  // window with no margin.
  label->setGeometry(0, 0, picture_.width(), picture_.height());
  setFixedSize(picture_.size());
}

void TFormSplash::ShowForAWhile() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  show();
  // repaint() paints synchronously, so the picture is on screen even while start-up work keeps the
  // event loop from running.
  repaint();
  // The hide is tied to this widget, so it is dropped if the splash is destroyed first; it fires
  // only once the event loop runs.
  QTimer::singleShot(kShowMilliseconds, this, &QWidget::hide);
}

TFormAboutBox::TFormAboutBox(QWidget* owner, const QPixmap& picture) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormAboutBox"));
  setWindowTitle(QStringLiteral("Tessaly Ver 1.12"));
  auto* layout = new QVBoxLayout(this);
  auto* image = new QLabel;
  image->setObjectName(QStringLiteral("Image1"));
  image->setPixmap(picture);
  layout->addWidget(image);

  auto* panel = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  panel->addWidget(icon);
  auto* text = new QLabel(QStringLiteral("Tessaly  Version 1.12a\n") + QString::fromUtf8(kCreditLines));
  text->setObjectName(QStringLiteral("Version"));
  panel->addWidget(text, 1);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("ButtonOk"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  panel->addWidget(ok, 0, Qt::AlignBottom);
  layout->addLayout(panel);
  // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tessaly
