// The tree view of the map tree panels: a button press selects the node under
// the mouse first, a context-menu request selects the node under the mouse and
// reports it, and drag and drop asks its owner before anything moves.
#pragma once

#include <QTreeWidget>
#include <functional>

namespace tessaly {

class TSmartTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  // Whether the dragged node may be dropped onto the target node (null: none).
  using DropRule = std::function<bool(QTreeWidgetItem* dragged, QTreeWidgetItem* target)>;
  // Carries out a drop that the rule allowed.
  using DropAction = std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target)>;

  explicit TSmartTreeView(QWidget* parent = nullptr);

  void SetDropHandlers(DropRule rule, DropAction action);
  void SetDragEnabled(bool enabled);
  // Drops `dragged` onto `target` when the rule allows it; false otherwise.
  bool Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

 signals:
  // A context menu was asked for at `globalPos` over `item` (already selected).
  void OnPopupSelect(QTreeWidgetItem* item, const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QTreeWidgetItem* DropTarget(const QPoint& pos) const;

  DropRule dropRule_;
  DropAction dropAction_;
};

}  // namespace tessaly
