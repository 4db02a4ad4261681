// TDialEdit: an integer edit with a dial button and two spin buttons at its
// right end. Every value is clamped to [MinValue, MaxValue]; text that is not an
// integer reads as the last valid value.
#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace tessaly {

class TDialEdit : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFirstRepeatDelay = 400;
  static constexpr int kRepeatInterval = 100;

  explicit TDialEdit(QWidget* parent = nullptr);

  int Value() const { return value_; }
  void SetValue(int value);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetMinValue(int value);
  void SetMaxValue(int value);
  void SetRange(int min, int max);
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }

  // The characters of the longer of the two bounds written in decimal.
  static int TextLengthFor(int min, int max);
  // The value the dial gives: the value at the press plus the rise of the mouse
  // (press Y minus current Y) times the increment, clamped.
  int DialValue(int valueAtPress, int pressY, int currentY) const;

  QLineEdit* Edit() const { return edit_; }
  QToolButton* DialButton() const { return dial_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  // Adds `steps` increments and selects the text (arrow keys, wheel, spin buttons).
  void Step(int steps);

 signals:
  // The value changed (by the user or the program).
  void Changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Clamp(int value) const;
  void ShowValue();
  void TextEdited(const QString& text);
  void StoreValue(int value);

  QLineEdit* edit_;
  QToolButton* dial_;
  QToolButton* up_;
  QToolButton* down_;
  int value_ = 0;
  int min_ = 0;
  int max_ = 100;
  int increment_ = 1;
  int dialPressY_ = 0;
  int dialPressValue_ = 0;
  bool dialing_ = false;
};

// A dial edit named `objectName` over [min, max] stepping by `increment`.
TDialEdit* NamedDial(const char* objectName, int min, int max, int increment, QWidget* parent);

}  // namespace tessaly
