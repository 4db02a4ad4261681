/*
 * A headerless, single-column, single-selection tree. Mouse presses and context-menu requests make
 * the node concerned current first, so the drag handlers and the OnPopupSelect listener can treat
 * currentItem() as the node acted on. Drops are checked by the owner's DropRule and carried out by
 * its DropAction; Qt's own move of items is suppressed.
 */
#include "editor/mapedit/SmartTree.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace tessaly {

TSmartTreeView::TSmartTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // Drag and drop starts on; SetDragEnabled switches the drag, drop, indicator and mode settings
  // together.
  SetDragEnabled(true);
}

void TSmartTreeView::SetDropHandlers(DropRule rule, DropAction action) {
  dropRule_ = std::move(rule);
  dropAction_ = std::move(action);
}

void TSmartTreeView::SetDragEnabled(bool enabled) {
  setDragEnabled(enabled);
  setAcceptDrops(enabled);
  setDropIndicatorShown(enabled);
  setDragDropMode(enabled ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void TSmartTreeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    // Making the item current before the base handler runs means that a drag starting from this
    // press carries this item as currentItem().
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) setCurrentItem(item);
  }
  QTreeWidget::mousePressEvent(event);
}

void TSmartTreeView::contextMenuEvent(QContextMenuEvent* event) {
  // A mouse request uses the item under the pointer and the pointer's position. A keyboard request
  // uses the current item and places the menu at its bottom-left corner. Over empty space the
  // current item stays as it was and is still emitted.
  QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
  if (item) setCurrentItem(item);
  QPoint at = event->globalPos();
  if (event->reason() != QContextMenuEvent::Mouse && item) {
    at = viewport()->mapToGlobal(visualItemRect(item).bottomLeft());
  }
  emit OnPopupSelect(currentItem(), at);
  event->accept();
}

QTreeWidgetItem* TSmartTreeView::DropTarget(const QPoint& pos) const {
  return itemAt(pos);
}

void TSmartTreeView::dragMoveEvent(QDragMoveEvent* event) {
  QTreeWidgetItem* dragged = currentItem();
  QTreeWidgetItem* target = DropTarget(event->position().toPoint());
  // The base handler runs first; the rule's verdict then replaces whatever accept or ignore it
  // set.
  QTreeWidget::dragMoveEvent(event);
  if (dropRule_ && dropRule_(dragged, target)) {
    event->acceptProposedAction();
  } else {
    event->ignore();  // the cursor shows "not allowed"
  }
}

void TSmartTreeView::dropEvent(QDropEvent* event) {
  QTreeWidgetItem* dragged = currentItem();
  QTreeWidgetItem* target = DropTarget(event->position().toPoint());
  // The tree is rebuilt by the owner; Qt's own move would disagree with the
  // rules (a drop always makes the node the target's last child).
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  // Drop asks the rule again before running the action; its result is not used here.
  Drop(dragged, target);
}

bool TSmartTreeView::Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
  // Both handlers must be set; if either is missing, every drop is refused.
  if (!dropRule_ || !dropAction_ || !dropRule_(dragged, target)) return false;
  dropAction_(dragged, target);
  return true;
}

void TSmartTreeView::focusOutEvent(QFocusEvent* event) {
  // If focus leaves during a drag, the view is put back to NoState so that it does not stay in the
  // dragging state.
  if (state() == QAbstractItemView::DraggingState) setState(QAbstractItemView::NoState);
  QTreeWidget::focusOutEvent(event);
}

}  // namespace tessaly
