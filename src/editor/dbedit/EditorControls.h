// The editor's small input and layout controls that pages, pickers and
// command dialogs are built from.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

class QMenu;
class QTabBar;

namespace tessaly {

// A text edit that selects its whole text when clicked while not focused and
// whenever its text is set through SetText.
class TOverEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TOverEdit(QWidget* parent = nullptr);
  void SetText(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A list that selects the line under the mouse on a right press (and reports
// it through LineClicked) and shows its popup menu when the button is released.
class TSmartListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TSmartListBox(QWidget* parent = nullptr);
  void SetPopupMenu(QMenu* menu) { popup_ = menu; }

 signals:
  // The user selected a line with the right button.
  void LineClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QMenu* popup_ = nullptr;
};

// A read-only box showing a chosen reference, with a "..." button (15 pixels
// wide) at its right end. The button, a double click and Space fire Clicked.
class TDashBox : public QWidget {
  Q_OBJECT

 public:
  explicit TDashBox(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const;
  QToolButton* Button() const { return button_; }

 signals:
  void Clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_;
  QToolButton* button_;
};

// A list with a 14 by 14 glyph in front of every line, lines 16 pixels high.
class TIconListBox : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kLineHeight = 16;
  explicit TIconListBox(QWidget* parent = nullptr);
};

// Plain layout controls.
class TFakeGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit TFakeGroupBox(const QString& title = {}, QWidget* parent = nullptr) : QGroupBox(title, parent) {}
};

class TScrollFrame : public QScrollArea {
  Q_OBJECT

 public:
  explicit TScrollFrame(QWidget* parent = nullptr);
};

class TImageButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TImageButton(const QString& text = {}, QWidget* parent = nullptr) : QPushButton(text, parent) {}
};

class TMenuButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TMenuButton(QWidget* parent = nullptr);
};

// The page title banner: the caption drawn at twice the size in white on black
// and reduced by 2×2 blocks to five shades, which smooths the game lettering.
class TDeluxeLabel : public QWidget {
  Q_OBJECT

 public:
  explicit TDeluxeLabel(const QString& caption = {}, QWidget* parent = nullptr);
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  QSize sizeHint() const override { return {120, 22}; }
  // The banner's picture for a client area of `size`.
  QImage Render(QSize size) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

// The enabled tab `step` tabs on from the current one (1 next, -1 previous),
// with wrap-around; the current tab when no other is enabled.
int CycledTab(const QTabBar& tabs, int step);
// Ctrl+Tab and Shift+Ctrl+Tab in `window` select the next and the previous
// enabled tab of `tabs`.
void AddTabCycleKeys(QWidget* window, QTabBar* tabs);

}  // namespace tessaly
