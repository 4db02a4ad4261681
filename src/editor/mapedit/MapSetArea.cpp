/*
 * Shows the area's parent map in a TFormAreaMaker at 16 pixels per cell, where a rectangle is
 * drawn. The maker's change callback keeps the coordinate label and the OK button up to date. The
 * stored scroll position of the tree's active node is saved at construction and written back on
 * destruction.
 */
#include "editor/mapedit/MapSetArea.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/maps/LD_MapTree.h"
#include "editor/app/DialogParts.h"
#include "editor/mapedit/MapTileSource.h"

namespace tessaly {

TFormMapSetArea::TFormMapSetArea(QWidget* owner, TLcfMapTree& tree, TLcfMap& map,
                                 TFormMapViewer::TileSetLookup lookup, MaterialResolver resolver,
                                 std::optional<TFormAreaMaker::Rect> rect)
    : TFormLcfBase(owner), tree_(tree), nodeId_(tree.ActiveMapId()) {
  setObjectName(QStringLiteral("FormMapSetArea"));
  setWindowTitle(QStringLiteral("Set Boundaries"));
  resize(660, 541);
  // The active map's node is looked up by the id taken at construction.
  if (const TLcfMapTreeItem* node = tree.FindItem(nodeId_)) {
    savedScrollX_ = node->scrollX;
    savedScrollY_ = node->scrollY;
  }
  auto* layout = new QVBoxLayout(this);
  maker_ = new TFormAreaMaker;
  maker_->SetMapObjects(&tree, &map);
  maker_->SetTileSetSource(std::move(lookup), std::move(resolver));
  maker_->SetCellSize(16);
  maker_->MapChanged();
  maker_->SetArea(rect);
  maker_->SetChangeCallback([this] { UpdateLabel(); });
  layout->addWidget(maker_, 1);
  label_ = AddZoomRow(layout, maker_, QStringLiteral("LabelRect"));
  ok_ = AddOkCancelRow(this, layout);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  UpdateLabel();
}

TFormMapSetArea::~TFormMapSetArea() {
  // The node is looked up again by id, so nothing happens if it no longer exists.
  if (TLcfMapTreeItem* node = tree_.FindItem(nodeId_)) {
    node->scrollX = savedScrollX_;
    node->scrollY = savedScrollY_;
  }
}

void TFormMapSetArea::UpdateLabel() {
  const std::optional<TFormAreaMaker::Rect>& rect = maker_->Area();
  // The right and bottom edges are exclusive but are shown inclusive: {2,3,10,8} reads "(002,003)
  // - (009,007)".
  label_->setText(rect ? QString::asprintf("(%.3d,%.3d) - (%.3d,%.3d)", (*rect)[0], (*rect)[1],
                                           (*rect)[2] - 1, (*rect)[3] - 1)
                       : QString());
  // OK works only when a rectangle is drawn.
  ok_->setEnabled(rect.has_value());
}

}  // namespace tessaly
