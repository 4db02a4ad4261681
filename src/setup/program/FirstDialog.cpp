/*
 * Builds Setup's first dialog: labels naming the game and project, a button that shows the install
 * folder, the shortcut and removal checkboxes, and Start and Cancel. The folder and checkboxes
 * start from the editor settings. Clicking the folder button opens the folder dialog centred over
 * this one, and an accepted folder replaces the shown one. After acceptance, Choice packs the
 * folder and options for the installer.
 */
#include "setup/program/FirstDialog.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "setup/program/InstallPath.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Adding the widgets reparents them to the box; the box itself is owned once the caller adds it to
// a layout.
QGroupBox* Group(const QString& title, QWidget* first, QWidget* second = nullptr) {
  auto* box = new QGroupBox(title);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(first);
  if (second) layout->addWidget(second);
  return box;
}

QString FromUtf8(std::string_view text) {
  // Game and project names are held as UTF-8, so they are converted with their explicit length.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFormFirstDialog::TFormFirstDialog(const SetupDisk& disk, EditorSettings& settings, IPrompter& prompter,
                                   DriveInfo drives)
    : prompter_(prompter), drives_(std::move(drives)) {
  setObjectName(QStringLiteral("FormFirstDialog"));
  setWindowTitle(QStringLiteral("Setup"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Installing %1").arg(FromUtf8(disk.gameTitle)));
  title->setObjectName(QStringLiteral("Label1"));
  auto* folder =
      new QLabel(QStringLiteral("Create %1 folder on the specified path.").arg(FromUtf8(disk.projectName)));
  folder->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(title);
  layout->addWidget(folder);
  // A button rather than an edit box: the path is shown as text and changes only through the
  // folder dialog.
  pathBox_ = new QPushButton;
  pathBox_->setObjectName(QStringLiteral("DashBoxPath"));
  // Not auto-default, so Enter keeps going to Start Installation even when this button has focus.
  pathBox_->setAutoDefault(false);
  pathBox_->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 4px;"));
  layout->addWidget(Group(QStringLiteral("Installation Path"), pathBox_));
  shortcut_ = new QCheckBox(QStringLiteral("Create a Shortcut in Start Menu/Programs"));
  shortcut_->setObjectName(QStringLiteral("CheckBoxShortcut"));
  removal_ = new QCheckBox(QStringLiteral("Create Uninstall File"));
  removal_->setObjectName(QStringLiteral("CheckBoxUninstall"));
  layout->addWidget(Group(QStringLiteral("Options"), shortcut_, removal_));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* start = new QPushButton(QStringLiteral("Start Installation"));
  start->setObjectName(QStringLiteral("ButtonStart"));
  start->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  row->addWidget(start);
  row->addWidget(cancel);
  layout->addLayout(row);

  connect(pathBox_, &QPushButton::clicked, this, &TFormFirstDialog::DashBoxPathClick);
  // Start only accepts the dialog; the caller reads Choice afterwards.
  connect(start, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Runs after pathBox_ exists, since SetInstallFolder writes that button's text.
  SetInstallFolder(InitialInstallFolder(settings));
  shortcut_->setChecked(settings.Read(setting::kRegisterProgramOption));
  removal_->setChecked(settings.Read(setting::kPrepareUninstallOption));
}

fs::path TFormFirstDialog::InitialInstallFolder(const EditorSettings& settings) {
  std::string path = settings.Read(setting::kApplicationPath);
  // Without a saved path, a home folder of /home/p gives /home/p/Games/.
  if (path.empty()) path = (fs::path(QDir::homePath().toStdString()) / "Games").string();
  return AddTrailingDelimiter(fs::path(path));
}

void TFormFirstDialog::SetInstallFolder(const fs::path& folder) {
  // Stored with a trailing separator so that GameFolder appends the project name beneath it.
  installFolder_ = AddTrailingDelimiter(folder);
  pathBox_->setText(QString::fromStdString(installFolder_.string()));
}

InstallChoice TFormFirstDialog::Choice() const {
  return {installFolder_, shortcut_->isChecked(), removal_->isChecked()};
}

void TFormFirstDialog::DashBoxPathClick() {
  TFormInstallPath dialog(this, prompter_, installFolder_, drives_);
  dialog.adjustSize();
  // An 800 by 600 area is assumed when no screen is known.
  QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
  QPoint centre = geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2);
  // Centres the dialog on this one and clamps it into the screen area. The max keeps the upper
  // bound no smaller than the lower one when the dialog is larger than the area, as std::clamp
  // requires.
  dialog.move(std::clamp(centre.x(), area.left(), std::max(area.left(), area.right() - dialog.width())),
              std::clamp(centre.y(), area.top(), std::max(area.top(), area.bottom() - dialog.height())));
  // A cancelled dialog leaves the folder unchanged.
  if (dialog.exec() == QDialog::Accepted) SetInstallFolder(dialog.Folder());
}

}  // namespace tessaly
