/*
 * Implements the editor's small controls as subclasses of Qt widgets that adjust their mouse, key
 * and paint handling, plus the tab-cycling helpers. TDeluxeLabel renders its caption anew on every
 * paint, at double size and then reduced to a five-shade indexed image. CycledTab chooses the tab,
 * and AddTabCycleKeys attaches actions to a window that use it to move a tab bar on by one enabled
 * tab.
 */
#include "editor/dbedit/EditorControls.h"

#include <qdrawutil.h>
#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTabBar>

#include "editor/app/GameFonts.h"

namespace tessaly {

TOverEdit::TOverEdit(QWidget* parent) : QLineEdit(parent) {}

void TOverEdit::SetText(const QString& text) {
  setText(text);
  selectAll();
}

void TOverEdit::mousePressEvent(QMouseEvent* event) {
  // Focus is read before the base handler because the press itself gives focus; only the click
  // that brings focus selects all, so later clicks place the cursor.
  bool hadFocus = hasFocus();
  QLineEdit::mousePressEvent(event);
  if (!hadFocus) selectAll();
}

TSmartListBox::TSmartListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TSmartListBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    QListWidget::mousePressEvent(event);
    return;
  }
  // The base handler never sees a right press, so Qt's own press selection does not run; a press
  // on empty space or on the current line emits nothing.
  setFocus(Qt::MouseFocusReason);
  int row = indexAt(event->position().toPoint()).row();
  if (row >= 0 && row != currentRow()) {
    setCurrentRow(row);
    emit LineClicked();
  }
}

void TSmartListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && popup_) {
    // exec blocks until the menu closes, and the release is not passed on to the list.
    popup_->exec(event->globalPosition().toPoint());
    return;
  }
  QListWidget::mouseReleaseEvent(event);
}

void TSmartListBox::contextMenuEvent(QContextMenuEvent* event) {
  // The mouse opens the menu on release; the menu key opens it at the top left.
  if (event->reason() == QContextMenuEvent::Mouse || !popup_) return;
  popup_->exec(mapToGlobal(QPoint(0, 0)));
}

TDashBox::TDashBox(QWidget* parent)
    : QWidget(parent), box_(new QLineEdit(this)), button_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  box_->setReadOnly(true);
  // Double clicks and Space are caught on the read-only edit itself, before it handles them.
  box_->installEventFilter(this);
  button_->setText(QStringLiteral("..."));
  button_->setFixedWidth(15);
  layout->addWidget(box_, 1);
  layout->addWidget(button_);
  setFocusProxy(box_);
  connect(button_, &QToolButton::clicked, this, &TDashBox::Clicked);
}

void TDashBox::SetText(const QString& text) {
  box_->setText(text);
}

QString TDashBox::Text() const {
  return box_->text();
}

bool TDashBox::eventFilter(QObject* watched, QEvent* event) {
  // While disabled every event passes through unchanged; returning true swallows the handled ones.
  if (watched == box_ && isEnabled()) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      emit Clicked();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
      emit Clicked();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

TIconListBox::TIconListBox(QWidget* parent) : QListWidget(parent) {
  setIconSize(QSize(14, 14));
  setUniformItemSizes(true);
  // Together with uniform item sizes, the style sheet gives every line kLineHeight pixels.
  setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(kLineHeight));
}

TScrollFrame::TScrollFrame(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::StyledPanel);
  setWidgetResizable(true);
}

TMenuButton::TMenuButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
}

TDeluxeLabel::TDeluxeLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  setMinimumHeight(22);
}

void TDeluxeLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

namespace {

QFont BannerFont(int pixelHeight) {
  QFont font = GameFont();
  font.setBold(true);
  font.setPixelSize(pixelHeight);
  return font;
}

}  // namespace

QImage TDeluxeLabel::Render(QSize size) const {
  // An empty size yields a null image rather than painting into a zero-sized one.
  if (size.isEmpty()) return {};
  QImage big(size * 2, QImage::Format_RGB32);
  big.fill(Qt::black);
  {
    QPainter painter(&big);
    painter.setFont(BannerFont(std::max(8, big.height() * 3 / 5)));
    painter.setPen(Qt::white);
    painter.drawText(big.rect(), Qt::AlignCenter, caption_);
  }
  QImage small(size, QImage::Format_Indexed8);
  small.setColorCount(5);
  // Palette index k is grey k * 255 / 4: 0, 63, 127, 191 and 255.
  for (int shade = 0; shade < 5; ++shade)
    small.setColor(shade, qRgb(shade * 255 / 4, shade * 255 / 4, shade * 255 / 4));
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      int lit = 0;
      for (int dy = 0; dy < 2; ++dy) {
        // A pixel counts as lit when its red value is at least 128, and the 0 to 4 lit pixels of
        // each block become the palette index; for a 120 by 22 area, big is 240 by 44 and the font
        // is max(8, 44 * 3 / 5) = 26 pixels high.
        for (int dx = 0; dx < 2; ++dx) lit += qRed(big.pixel(2 * x + dx, 2 * y + dy)) >= 128 ? 1 : 0;
      }
      small.setPixel(x, y, static_cast<uint>(lit));
    }
  }
  return small;
}

void TDeluxeLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The image sits inside the 2-pixel sunken panel border drawn below.
  QRect inner = rect().adjusted(2, 2, -2, -2);
  qDrawShadePanel(&painter, rect(), palette(), true, 2);
  painter.drawImage(inner.topLeft(), Render(inner.size()));
}

int CycledTab(const QTabBar& tabs, int step) {
  const int count = tabs.count(), current = tabs.currentIndex();
  for (int k = 1; k < count; ++k) {
    // The double modulo keeps backward steps non-negative: with 4 tabs, current 0 and step -1, (0
    // - 1) % 4 = -1, then (-1 + 4) % 4 = 3. Each other tab is tried once; with one tab or none the
    // current index is returned.
    const int tab = ((current + k * step) % count + count) % count;
    if (tabs.isTabEnabled(tab)) return tab;
  }
  return current;
}

void AddTabCycleKeys(QWidget* window, QTabBar* tabs) {
  // Each action belongs to the window and is added to it, so its shortcut works anywhere in that
  // window.
  auto add = [window, tabs](const char* name, QList<QKeySequence> keys, int step) {
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, tabs,
                     [tabs, step] { tabs->setCurrentIndex(CycledTab(*tabs, step)); });
    window->addAction(action);
  };
  add("ActionNextTab", {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1);
  // Shift+Tab can arrive as Key_Backtab, so both forms are bound.
  add("ActionPrevTab",
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
       QKeySequence(Qt::CTRL | Qt::Key_Backtab)},
      -1);
}

}  // namespace tessaly
