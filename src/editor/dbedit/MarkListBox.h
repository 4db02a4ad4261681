// TMarkListBox: a list with a mark in a 13-pixel column in front of every line.
// Grade mode (0) shows 0 to 4 as A to E; check mode (1) shows a check for 1.
#pragma once

#include <QListWidget>

namespace tessaly {

class TMarkListBox : public QListWidget {
  Q_OBJECT

 public:
  enum Mode { kGrade = 0, kCheck = 1 };
  static constexpr int kMarkColumn = 13;

  explicit TMarkListBox(QWidget* parent = nullptr);

  Mode MarkMode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  // Set by the program: no ClickMark.
  int Mark(int line) const;
  void SetMark(int line, int value);
  // Appends a line with mark 0.
  void AddLine(const QString& text);
  // Replaces every line, all with mark 0.
  void SetLines(const QStringList& lines);

  // The mark after a user's click: grade mode cycles up on a right click and
  // down on a left click or Space; check mode toggles.
  static int NextMark(Mode mode, int value, bool rightButton);
  // Applies a user's click on a line's mark and fires ClickMark.
  void ClickLineMark(int line, bool rightButton);

 signals:
  void ClickMark(int line);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Mode mode_ = kGrade;
};

}  // namespace tessaly
