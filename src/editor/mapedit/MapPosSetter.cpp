/*
 * Picks a destination on a map: TFormMapPosSetter keeps one chosen cell, turns off-map cells into
 * none, repaints only the old and new cell and reports every change through its callback.
 * TFormMapSetPlace puts that view beside a locked map tree; the tree's Changed signal sets the
 * target map, and the setter's callback refreshes the label and the OK button. On first show the
 * dialog points the shared tree's activeId at the requested map, and it puts the saved value back
 * on hide and on destruction. TFormMapShipPos is a three-button vehicle choice that a double-click
 * also accepts.
 */
#include "editor/mapedit/MapPosSetter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"
#include "editor/mapedit/MapTileSource.h"
#include "editor/mapedit/MapTreeView.h"

namespace tessaly {

namespace {
const QColor kMarkerGrey(32, 32, 32);
}  // namespace

// Each pass shrinks the frame by one pixel per side, plus one on the right and bottom because a
// one-pixel pen draws a QRect one pixel wider and taller; for a 16-pixel cell at (0,0), pass 0
// outlines pixels 0..15 and pass 3 outlines 3..12.
void DrawPositionMarker(QPainter& painter, const QRect& cell) {
  const QColor colours[4] = {kMarkerGrey, Qt::white, Qt::white, kMarkerGrey};
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    painter.setPen(colours[i]);
    painter.drawRect(cell.adjusted(i, i, -i - 1, -i - 1));
  }
}

// ---- TFormMapPosSetter ---------------------------------------------------------

TFormMapPosSetter::TFormMapPosSetter(QWidget* parent) : TFormMapViewer(parent) {
  setObjectName(QStringLiteral("FormMapPosSetter"));
  // After the middle-button panning scrolls the view, the view takes the keyboard focus.
  connect(&wheel_, &TWheelMaster::OnScrolled, this, [this] { setFocus(); });
}

void TFormMapPosSetter::SetCell(CellPoint cell) {
  // Without a map, or for a cell outside the map's width and height, the choice becomes none, (-1,
  // -1).
  if (!HasMap() || cell.x < 0 || cell.y < 0 || cell.x >= Map()->Width() || cell.y >= Map()->Height()) {
    cell = {-1, -1};
  }
  // Choosing the same cell again repaints nothing and does not call the change callback.
  if (cell == cell_) return;
  // Only the old and the new cell are repainted; Invalidate skips the none cell.
  Invalidate(cell_);
  cell_ = cell;
  Invalidate(cell_);
  if (changed_) changed_();
}

void TFormMapPosSetter::Invalidate(CellPoint cell) {
  // Checking x alone is enough because SetCell stores either a cell on the map or (-1, -1).
  if (cell.x >= 0) viewport()->update(ViewRectOf({cell.x, cell.y, cell.x + 1, cell.y + 1}));
}

void TFormMapPosSetter::MapChanged() {
  // The cell is dropped without repainting it, and the callback runs even if no cell was chosen,
  // so listeners always see the cleared state.
  cell_ = {-1, -1};
  TFormMapViewer::MapChanged();
  if (changed_) changed_();
}

void TFormMapPosSetter::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    wheel_.Start(this, event->globalPosition().toPoint());
    return;
  }
  // A left press during panning does not choose a cell.
  if (event->button() == Qt::LeftButton && !wheel_.IsActive())
    SetCell(CellAtView(event->position().toPoint()));
}

void TFormMapPosSetter::mouseDoubleClickEvent(QMouseEvent* event) {
  // The press before the double-click has already chosen the cell.
  if (event->button() == Qt::LeftButton && doubleClicked_) doubleClicked_();
}

void TFormMapPosSetter::PaintOverlays(QPainter& painter) {
  if (HasCell()) DrawPositionMarker(painter, ViewRectOf({cell_.x, cell_.y, cell_.x + 1, cell_.y + 1}));
}

// ---- TFormMapSetPlace ------------------------------------------------------------

TFormMapSetPlace::TFormMapSetPlace(QWidget* owner, const Params& params)
    : TFormLcfBase(owner), params_(params) {
  setObjectName(QStringLiteral("FormMapSetPlace"));
  setWindowTitle(QStringLiteral("Transfer Player"));
  resize(556, 301);
  // The tree panel loads the chosen map into displayMap_, which the setter shows.
  displayMap_.Clear();

  treePanel_ = new TFormMapTree;
  treePanel_->Bind(params.tree, displayMap_, params.data, params.database);
  treePanel_->SetLocked(true);
  treePanel_->SetIncludeAreas(params.areasAllowed);
  treePanel_->SetLiveMap(params.liveMap);
  treePanel_->setFixedWidth(160);

  setter_ = new TFormMapPosSetter;
  setter_->SetMapObjects(&params.tree, &displayMap_);
  setter_->SetTileSetSource(TileSetLookupOf(params.database), ProjectMaterialResolver(params.data));
  setter_->SetChangeCallback([this] { UpdateLabelAndOk(); });
  // A double-click accepts through the OK button only when a cell is chosen.
  setter_->SetDoubleClickCallback([this] {
    if (setter_->HasCell()) ok_->click();
  });

  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  body->addWidget(treePanel_);
  body->addWidget(setter_, 1);
  layout->addLayout(body, 1);

  label_ = AddZoomRow(layout, setter_, QStringLiteral("LabelPlace"));

  auto* directions = new QGroupBox(QStringLiteral("Direction"));
  auto* directionRow = new QHBoxLayout(directions);
  direction_ = new QButtonGroup(this);
  const char* captions[5] = {"Retain", "Up", "Right", "Down", "Left"};
  for (int i = 0; i < 5; ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(captions[i]));
    button->setObjectName(QStringLiteral("RadioDirection%1").arg(i));
    // Out-of-range directions check the nearest button: -3 checks Retain and 9 checks Left.
    button->setChecked(i == std::clamp(params.direction, 0, 4));
    direction_->addButton(button, i);
    directionRow->addWidget(button);
  }
  layout->addWidget(directions);
  ok_ = AddOkCancelRow(this, layout);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(treePanel_, &TFormMapTree::Changed, this, [this] { TargetChanged(); });
}

TFormMapSetPlace::~TFormMapSetPlace() {
  // activeId is restored only if showEvent saved it.
  if (shown_) params_.tree.activeId = savedActiveId_;
}

int TFormMapSetPlace::Direction() const {
  // checkedId is -1 when no button is checked, which is read as 0, Retain.
  return std::max(direction_->checkedId(), 0);
}

void TFormMapSetPlace::SetTreeEnabled(bool enabled) {
  treePanel_->TreeView()->setEnabled(enabled);
  treePanel_->TreeView()->setStyleSheet(enabled ? QString() : QStringLiteral("background: palette(button);"));
}

void TFormMapSetPlace::showEvent(QShowEvent* event) {
  TFormLcfBase::showEvent(event);
  // The setup runs once; later shows keep whatever the user has chosen.
  if (shown_) return;
  shown_ = true;
  TLcfMapTree& tree = params_.tree;
  savedActiveId_ = tree.activeId;
  const TLcfMapTreeItem* given = tree.FindItem(params_.mapId);
  // A requested map that exists takes over the tree; otherwise an active area gives way to its
  // parent map.
  if (given && params_.mapId > 0) {
    tree.activeId = params_.mapId;
  } else if (const TLcfMapTreeItem* active = tree.ActiveItem(); active && active->IsArea()) {
    tree.activeId = active->parentId;
  }
  setter_->SetCellSize(16);
  TLcfMapTreeItem* shown = tree.FindItem(tree.activeId);
  const bool cellGiven = params_.x >= 0 && params_.y >= 0;
  if (shown && tree.activeId == params_.mapId && cellGiven) {
    // Scrolls to 32 pixels per cell, minus 160 and 120: x=10, y=8 gives scrollX 160 and scrollY
    // 136.
    shown->scrollX = params_.x * 32 - 160;
    shown->scrollY = params_.y * 32 - 120;
  }
  treePanel_->FillTree();
  treePanel_->Operations().Select(tree.activeId);
  // TargetChanged clears the setter's cell through MapChanged, so the requested cell is set only
  // after it.
  TargetChanged();
  if (tree.activeId == params_.mapId && cellGiven) setter_->SetCell({params_.x, params_.y});
  UpdateLabelAndOk();
}

void TFormMapSetPlace::hideEvent(QHideEvent* event) {
  if (shown_) params_.tree.activeId = savedActiveId_;
  TFormLcfBase::hideEvent(event);
}

void TFormMapSetPlace::TargetChanged() {
  const TLcfMapTreeItem* node = params_.tree.ActiveItem();
  // With no node or with the root node, no map is chosen (0).
  if (!node || node->type == TLcfMapTreeItem::kRoot) {
    mapId_ = 0;
  } else if (node->IsArea() && !params_.areasAllowed) {
    // When areas are not allowed, an area's parent map is the target.
    mapId_ = node->parentId;
  } else {
    mapId_ = node->Id();
  }
  setter_->MapChanged();
}

void TFormMapSetPlace::UpdateLabelAndOk() {
  const TLcfMapTreeItem* node = params_.tree.FindItem(mapId_);
  QString text;
  if (mapId_ > 0 && node) {
    const QString name = ProjectText(node->name, ProjectCodePage(params_.data.ProjectFolder()));
    // The id is padded to four digits and the cell to three: map 7, cell (5,12) shows "0007:Name
    // (005,012)".
    text = QStringLiteral("%1:%2").arg(mapId_, 4, 10, QLatin1Char('0')).arg(name);
    if (setter_->HasCell()) text += QString::asprintf(" (%.3d,%.3d)", setter_->Cell().x, setter_->Cell().y);
  }
  label_->setText(text);
  // A map without a cell is enough only when positionRequired is false.
  ok_->setEnabled(setter_->HasCell() || (!params_.positionRequired && mapId_ > 0));
}

// ---- TFormMapShipPos ----------------------------------------------------------------

TFormMapShipPos::TFormMapShipPos(QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormMapShipPos"));
  setWindowTitle(QStringLiteral("Set Vehicle Starting Position"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Vehicle"));
  auto* column = new QVBoxLayout(group);
  vehicles_ = new QButtonGroup(this);
  const char* captions[3] = {"Boat", "Ship", "Airship"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(captions[i]));
    button->setObjectName(QStringLiteral("Radio%1").arg(QString::fromUtf8(captions[i])));
    button->setChecked(i == 0);
    // The dialog sees each button's double-clicks through eventFilter.
    button->installEventFilter(this);
    // The button ids are 1 to 3, the values Vehicle returns.
    vehicles_->addButton(button, i + 1);
    column->addWidget(button);
  }
  layout->addWidget(group);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int TFormMapShipPos::Vehicle() const {
  // With nothing checked, checkedId is -1 and Boat (1) is returned.
  return std::max(vehicles_->checkedId(), 1);
}

bool TFormMapShipPos::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    // A double-click checks that button and accepts at once; returning true keeps the event from
    // the button.
    if (auto* button = qobject_cast<QRadioButton*>(watched)) {
      button->setChecked(true);
      accept();
      return true;
    }
  }
  return TFormLcfBase::eventFilter(watched, event);
}

}  // namespace tessaly
