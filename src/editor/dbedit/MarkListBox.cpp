/*
 * Implements a list that keeps an integer mark for each line in item data under kMarkRole and
 * draws it through a delegate. Presses of the left or right button in the left kMarkColumn pixels,
 * and Space on the current line, go through ClickLineMark. ClickLineMark computes the next value
 * with NextMark, stores it and emits ClickMark. SetMark, AddLine and SetLines change marks without
 * any signal.
 */
#include "editor/dbedit/MarkListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tessaly {

namespace {

constexpr int kMarkRole = Qt::UserRole + 1;

// Draws the 11 by 11 frame with the mark in front of the line's text.
class MarkDelegate : public QStyledItemDelegate {
 public:
  MarkDelegate(TMarkListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem textOption = option;
    // The text is shifted past the mark column so the base paint does not draw under the mark.
    textOption.rect.setLeft(option.rect.left() + TMarkListBox::kMarkColumn);
    QStyledItemDelegate::paint(painter, textOption, index);
    // The frame is centred vertically; in a 16-pixel line its top is 2 pixels down.
    QRect frame(option.rect.left() + 1, option.rect.top() + (option.rect.height() - 11) / 2, 11, 11);
    painter->save();
    // Painting Base over the column after the base paint hides any selection highlight behind the
    // mark.
    painter->fillRect(option.rect.left(), option.rect.top(), TMarkListBox::kMarkColumn, option.rect.height(),
                      option.palette.color(QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Dark));
    // Shrunk by one because a pen outline extends one pixel right and down, keeping the frame 11
    // by 11 outside.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    const int value = index.data(kMarkRole).toInt();
    painter->setPen(option.palette.color(QPalette::Text));
    if (list_->MarkMode() == TMarkListBox::kGrade) {
      QFont font = painter->font();
      font.setPixelSize(9);
      font.setBold(true);
      painter->setFont(font);
      // Values 0 to 4 show as the letters A to E.
      painter->drawText(frame, Qt::AlignCenter, QString(QChar('A' + value)));
    } else if (value == 1) {
      painter->drawLine(frame.left() + 2, frame.top() + 5, frame.left() + 4, frame.top() + 8);
      painter->drawLine(frame.left() + 4, frame.top() + 8, frame.left() + 8, frame.top() + 2);
    }
    painter->restore();
  }

 private:
  TMarkListBox* list_;
};

}  // namespace

TMarkListBox::TMarkListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new MarkDelegate(this));
  setUniformItemSizes(true);
}

void TMarkListBox::SetLines(const QStringList& lines) {
  clear();
  addItems(lines);  // a line without a stored mark reads 0
}

int TMarkListBox::Mark(int line) const {
  const QListWidgetItem* entry = item(line);
  return entry ? entry->data(kMarkRole).toInt() : 0;
}

void TMarkListBox::SetMark(int line, int value) {
  QListWidgetItem* entry = item(line);
  // Only a different value is written.
  if (entry && Mark(line) != value) entry->setData(kMarkRole, value);
}

void TMarkListBox::AddLine(const QString& text) {
  auto* entry = new QListWidgetItem(text, this);
  entry->setData(kMarkRole, 0);
}

int TMarkListBox::NextMark(Mode mode, int value, bool rightButton) {
  if (mode == kCheck) return value == 1 ? 0 : 1;
  // Right click on 4 gives (4 + 1) % 5 = 0, and left click on 0 gives (0 + 4) % 5 = 4. In check
  // mode any value other than 1 becomes 1.
  return rightButton ? (value + 1) % 5 : (value + 4) % 5;
}

void TMarkListBox::ClickLineMark(int line, bool rightButton) {
  // A line out of range changes nothing and emits nothing.
  if (line < 0 || line >= count()) return;
  SetMark(line, NextMark(mode_, Mark(line), rightButton));
  emit ClickMark(line);
}

void TMarkListBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int line = indexAt(at).row();
  const bool inMarks = at.x() < kMarkColumn;
  // Presses on the text, and those of other buttons, go to the base handler; the current row is
  // set first so that it matches the clicked line.
  if (line >= 0 && inMarks && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
    setCurrentRow(line);
    ClickLineMark(line, event->button() == Qt::RightButton);
    return;
  }
  QListWidget::mousePressEvent(event);
}

void TMarkListBox::keyPressEvent(QKeyEvent* event) {
  // Space with no current line falls through to the base handler.
  if (event->key() == Qt::Key_Space && currentRow() >= 0) {
    ClickLineMark(currentRow(), false);
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace tessaly
