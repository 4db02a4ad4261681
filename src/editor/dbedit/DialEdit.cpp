/*
 * An integer edit widget made of a line edit, a vertical dial button and two auto-repeating spin
 * buttons. Every change of value goes through StoreValue, which clamps the value and emits Changed
 * only when the stored value really changes. ShowValue writes the stored value back into the text.
 * Typed text is stored as soon as it parses, but it is rewritten only when it reaches full length,
 * editing finishes or focus leaves. The event filter adds arrow keys, wheel steps, filtered paste
 * on the edit, and mouse dragging on the dial.
 */
#include "editor/dbedit/DialEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace tessaly {

namespace {

QToolButton* SmallButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setFixedSize(13, 10);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

TDialEdit::TDialEdit(QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      dial_(new QToolButton(this)),
      up_(SmallButton(this, Qt::UpArrow, "SpinUp")),
      down_(SmallButton(this, Qt::DownArrow, "SpinDown")) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_, 1);
  dial_->setObjectName(QStringLiteral("Dial"));
  dial_->setText(QStringLiteral("\u2195"));
  dial_->setFixedWidth(13);
  dial_->setFocusPolicy(Qt::NoFocus);
  dial_->setCursor(Qt::SizeVerCursor);
  layout->addWidget(dial_);
  auto* spins = new QVBoxLayout;
  spins->setSpacing(0);
  spins->addWidget(up_);
  spins->addWidget(down_);
  layout->addLayout(spins);
  for (QToolButton* spin : {up_, down_}) {
    spin->setAutoRepeat(true);
    spin->setAutoRepeatDelay(kFirstRepeatDelay);
    spin->setAutoRepeatInterval(kRepeatInterval);
  }
  setFocusProxy(edit_);
  resize(89, edit_->sizeHint().height());
  // With the default range 0..100, this is 3 characters.
  edit_->setMaxLength(TextLengthFor(min_, max_));
  edit_->installEventFilter(this);
  dial_->installEventFilter(this);
  connect(edit_, &QLineEdit::textEdited, this, &TDialEdit::TextEdited);
  // When editing ends, text that was never valid, such as "-" or "", is replaced by the stored
  // value.
  connect(edit_, &QLineEdit::editingFinished, this, &TDialEdit::ShowValue);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  // The initial value 0 is shown.
  ShowValue();
}

int TDialEdit::TextLengthFor(int min, int max) {
  // A minus sign counts as a character: a range from −999 to 50 gives 4.
  return static_cast<int>(std::max(std::to_string(min).size(), std::to_string(max).size()));
}

int TDialEdit::Clamp(int value) const {
  // The upper bound is raised to at least min_, so std::clamp always gets ordered bounds. With the
  // range 10..5, every value becomes 10.
  return std::clamp(value, min_, std::max(min_, max_));
}

void TDialEdit::StoreValue(int value) {
  value = Clamp(value);
  // A value that clamps to the current one emits nothing.
  if (value == value_) return;
  value_ = value;
  emit Changed();
}

void TDialEdit::SetValue(int value) {
  StoreValue(value);
  ShowValue();
}

void TDialEdit::ShowValue() {
  QString text = QString::number(value_);
  if (edit_->text() != text) edit_->setText(text);
}

void TDialEdit::SetMinValue(int value) {
  SetRange(value, max_);
}

void TDialEdit::SetMaxValue(int value) {
  SetRange(min_, value);
}

void TDialEdit::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  edit_->setMaxLength(TextLengthFor(min_, max_));
  // The current value is stored again so that it is clamped into the new range. For example, a
  // value of 80 with SetRange(0, 50) becomes 50 and emits Changed.
  SetValue(value_);
}

void TDialEdit::TextEdited(const QString& text) {
  bool ok = false;
  int typed = text.toInt(&ok);
  if (!ok) return;  // the last valid value stays
  StoreValue(typed);
  // The text is left alone while it is shorter than the maximum length, so partial input is not
  // overwritten. With the range 0..100, typing "5" stores 5, and "500" stores 100 and shows "100".
  if (text.size() >= edit_->maxLength()) ShowValue();
}

void TDialEdit::Step(int steps) {
  SetValue(value_ + steps * increment_);
  // The text is selected so that typing right after a step replaces it.
  edit_->selectAll();
}

int TDialEdit::DialValue(int valueAtPress, int pressY, int currentY) const {
  // For example, a press at y=300 with value 10 and increment 5, moved up to y=290, gives 10 +
  // 10·5 = 60 before clamping.
  return Clamp(valueAtPress + (pressY - currentY) * increment_);
}

bool TDialEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        Step(key->key() == Qt::Key_Up ? 1 : -1);
        return true;
      }
      if (key->matches(QKeySequence::Paste)) {
        // Only the clipboard text up to its first control character.
        QString text = QGuiApplication::clipboard()->text();
        auto stop = std::find_if(text.begin(), text.end(),
                                 [](QChar c) { return c.category() == QChar::Other_Control; });
        edit_->insert(text.left(static_cast<int>(stop - text.begin())));
        emit edit_->textEdited(edit_->text());
        return true;
      }
    } else if (event->type() == QEvent::Wheel) {
      int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      // Each wheel event moves one step whatever its size. The event is consumed even when the
      // delta is zero.
      if (delta != 0) Step(delta > 0 ? 1 : -1);
      return true;
    } else if (event->type() == QEvent::FocusOut) {
      ShowValue();
    }
  } else if (watched == dial_ && isEnabled()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        dialing_ = true;
        // Global coordinates keep the dial working after the mouse leaves the button.
        dialPressY_ = mouse->globalPosition().toPoint().y();
        dialPressValue_ = value_;
        return false;
      case QEvent::MouseMove:
        if (dialing_)
          SetValue(DialValue(dialPressValue_, dialPressY_, mouse->globalPosition().toPoint().y()));
        return false;
      case QEvent::MouseButtonRelease:
        dialing_ = false;
        return false;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

TDialEdit* NamedDial(const char* objectName, int min, int max, int increment, QWidget* parent) {
  auto* dial = new TDialEdit(parent);
  dial->setObjectName(QString::fromLatin1(objectName));
  dial->SetRange(min, max);
  dial->SetIncrement(increment);
  return dial;
}

}  // namespace tessaly
