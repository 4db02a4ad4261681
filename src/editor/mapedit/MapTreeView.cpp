/*
 * Implements the map tree panel: a tree view that mirrors a TLcfMapTree, with pop-up menus and
 * shortcuts that run map commands through MapTreeOperations. Until Bind, ops_ works on a private
 * empty tree and map. Bind replaces it with one over the shared objects and the runtime data, and
 * most commands return early without that data. A command checks the selected node, shows a dialog
 * if one is needed, then inside Run calls ops_, rebuilds the view with FillTree when the tree
 * changed, and emits Changed through Notify. While filling_ is set, the selection and expansion
 * handlers ignore the view's signals.
 */
#include "editor/mapedit/MapTreeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <random>

#include "core/database/DataBaseObj.h"
#include "core/storage/Clipboard.h"
#include "editor/app/Application.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/mapedit/ED_Area.h"
#include "editor/mapedit/ED_Map.h"
#include "editor/mapedit/MapSetArea.h"
#include "editor/mapedit/MapShift.h"
#include "editor/mapedit/MapTileSource.h"
#include "platform/gui/QtClipboard.h"

namespace tessaly {

namespace {

// Column 0 of each view item stores its tree node ID under this role, and every lookup from a view
// item to a tree node goes through it.
constexpr int kIdRole = Qt::UserRole;

// One command: the QAction object name, which is also its key in actions_; a caption with an &
// mnemonic; a shortcut string, empty for none; and the member function run when the action is
// triggered.
struct MenuEntry {
  const char* name;
  const char* caption;
  const char* key;
  void (TFormMapTree::*run)();
};
// Every command once; the menus list them by name.
const MenuEntry kEntries[] = {
    {"MenuProperties", "Map P&roperties...", "", &TFormMapTree::MapProperties},
    {"MenuNewMap", "&New Map...", "", &TFormMapTree::NewMap},
    {"MenuNewArea", "New &Area...", "", &TFormMapTree::NewArea},
    {"MenuGenerate", "Generate &Dungeon", "", &TFormMapTree::GenerateDungeon},
    {"MenuCopy", "&Copy", "Ctrl+C", &TFormMapTree::CopyMap},
    {"MenuPaste", "&Paste    ", "Ctrl+V", &TFormMapTree::PasteMap},
    {"MenuDelete", "&Delete", "Del", &TFormMapTree::DeleteNode},
    {"MenuShift", "&Shift...", "Ctrl+H", &TFormMapTree::ShiftMap},
    {"MenuAreaSettings", "A&rea Settings", "", &TFormMapTree::AreaSettings},
};

// The pictures of root, map and area nodes, looked up once per fill.
std::array<QIcon, 3> TypeIcons() {
  QStyle* style = QApplication::style();
  return {style->standardIcon(QStyle::SP_DriveHDIcon), style->standardIcon(QStyle::SP_FileIcon),
          style->standardIcon(QStyle::SP_FileDialogDetailedView)};
}

// One name per catalog entry, in catalog order, decoded with the project's code page, so list
// index i matches catalog position i.
QStringList RecordNames(const TCatalog& catalog, CodePage codePage) {
  QStringList names;
  for (int i = 0; i < catalog.Count(); ++i) names << ProjectText(catalog.ItemAt(i)->name, codePage);
  return names;
}

// Names of the files in the given material folder that match extensions (the picture extensions
// unless others are given).
QStringList MaterialNames(TRuntimeData& data, std::string_view folder,
                          ExtensionList extensions = kPictureExtensionList) {
  QStringList names;
  for (const std::string& name : data.ListMaterials(folder, extensions))
    names << QString::fromStdString(name);
  return names;
}

}  // namespace

// ops_ first works on ownTree_ and ownMap_ with empty folders, so the panel can be built before
// Bind. ops_ is declared after them, so they already exist when it is initialised. random_ gets a
// nondeterministic seed until SetRandomSeed replaces it.
TFormMapTree::TFormMapTree(QWidget* parent)
    : QWidget(parent),
      ownTree_(std::make_unique<TLcfMapTree>()),
      ownMap_(std::make_unique<TLcfMap>()),
      ops_(std::make_unique<MapTreeOperations>(*ownTree_, *ownMap_, std::filesystem::path(),
                                               std::filesystem::path())),
      random_(std::random_device{}()) {
  setObjectName(QStringLiteral("FormMapTree"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  treeView_ = new TSmartTreeView;
  treeView_->setObjectName(QStringLiteral("TreeView"));
  layout->addWidget(treeView_);
  CreateMenus();
  connect(treeView_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { OnCurrentItemChanged(current); });
  connect(treeView_, &TSmartTreeView::OnPopupSelect, this, &TFormMapTree::ShowPopup);
  // Expanding or collapsing writes the view's structure back into the tree, except during FillTree
  // (which expands items itself) or while the panel is locked.
  auto expandedChanged = [this] {
    if (!filling_ && !locked_) ReadOrderFromView();
  };
  connect(treeView_, &QTreeWidget::itemExpanded, this, expandedChanged);
  connect(treeView_, &QTreeWidget::itemCollapsed, this, expandedChanged);
  treeView_->SetDropHandlers(
      [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        // A drop is accepted only when both items exist and ops_ allows the dragged node to go
        // under the target.
        return dragged && target &&
               ops_->CanDrop(dragged->data(0, kIdRole).toInt(), target->data(0, kIdRole).toInt());
      },
      [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        // The IDs are copied now because the FillTree that follows destroys both items.
        const int32_t draggedId = dragged->data(0, kIdRole).toInt();
        const int32_t targetId = target->data(0, kIdRole).toInt();
        // The view is rebuilt once the drag has ended: its items are still in use now.
        QTimer::singleShot(0, this, [this, draggedId, targetId] {
          Run([&] {
            // The view's current order and expansion are stored first, so Move and the rebuild
            // start from what the user sees.
            ReadOrderFromView();
            ops_->Move(draggedId, targetId);
            FillTree();
            Notify();
          });
        });
      });
}

TFormMapTree::~TFormMapTree() = default;

void TFormMapTree::Bind(TLcfMapTree& tree, TLcfMap& map, TRuntimeData& data, const TLcfDataBase* database,
                        IClipboard* clipboard) {
  // Rebinding replaces the operations object; ownTree_ and ownMap_ stay alive but ops_ no longer
  // refers to them.
  ops_ = std::make_unique<MapTreeOperations>(tree, map, data.ProjectFolder(), data.TempFolder());
  data_ = &data;
  database_ = database;
  // The fallback QtClipboard is owned by the panel. A supplied clipboard is not owned and must
  // outlive the panel.
  if (!clipboard) {
    systemClipboard_ = std::make_unique<QtClipboard>();
    clipboard = systemClipboard_.get();
  }
  clipboard_ = clipboard;
}

void TFormMapTree::SetMapLoaded(MapTreeOperations::MapLoaded loaded) {
  ops_->SetMapLoaded(std::move(loaded));
}

void TFormMapTree::SetLocked(bool locked) {
  locked_ = locked;
  // Drag and drop is switched off while locked, so the display order cannot be changed by
  // dragging.
  treeView_->SetDragEnabled(!locked);
}

void TFormMapTree::CreateMenus() {
  for (const MenuEntry& entry : kEntries) {
    auto* action = new QAction(QString::fromUtf8(entry.caption), this);
    action->setObjectName(QString::fromUtf8(entry.name));
    action->setShortcut(QKeySequence(QString::fromUtf8(entry.key)));
    // The shortcuts fire only while the focus is inside a widget the action was added to, or
    // inside one of its children.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, entry.run);
    actions_[action->objectName()] = action;
  }
  // Builds a menu from entry names; at() throws if a name is not in kEntries. Each menu refreshes
  // the enabled states just before it shows.
  auto menu = [this](const QString& name, std::initializer_list<const char*> entries) {
    auto* m = new QMenu(this);
    m->setObjectName(name);
    for (const char* entry : entries) m->addAction(actions_.at(QString::fromUtf8(entry)));
    connect(m, &QMenu::aboutToShow, this, &TFormMapTree::UpdateMenus);
    return m;
  };
  rootMenu_ = menu(QStringLiteral("PopupRoot"), {"MenuNewMap", "MenuPaste"});
  mapMenu_ = menu(QStringLiteral("PopupMap"), {"MenuProperties", "MenuNewMap", "MenuNewArea", "MenuGenerate",
                                               "MenuCopy", "MenuPaste", "MenuDelete", "MenuShift"});
  areaMenu_ = menu(QStringLiteral("PopupArea"), {"MenuAreaSettings", "MenuDelete"});
  // The keys work while the tree has the focus, for the commands of the node's menu.
  for (auto& [name, action] : actions_) treeView_->addAction(action);
}

TLcfMapTreeItem* TFormMapTree::SelectedItem() const {
  return ops_->Tree().FindItem(SelectedId());
}

int32_t TFormMapTree::SelectedId() const {
  QTreeWidgetItem* item = treeView_->currentItem();
  // Returns -1 when no item is current.
  return item ? item->data(0, kIdRole).toInt() : -1;
}

QMenu* TFormMapTree::PopupMenu() {
  const TLcfMapTreeItem* item = SelectedItem();
  if (!item || locked_) return nullptr;
  UpdateMenus();
  // Areas and maps are tested first, so the root menu serves any other node type.
  return item->IsArea() ? areaMenu_ : item->IsMap() ? mapMenu_ : rootMenu_;
}

void TFormMapTree::UpdateMenus() {
  const TLcfMapTreeItem* item = SelectedItem();
  const bool map = item && item->IsMap();
  const bool root = item && item->type == TLcfMapTreeItem::kRoot;
  const bool area = item && item->IsArea();
  // Paste is possible only when the clipboard holds data in the kMapNode format.
  const bool canPaste = clipboard_ && clipboard_->HasFormat(clipformat::kMapNode);
  // The enable rule for each command. For example, Generate needs a map node and an open map with
  // generatorEnabled; Paste needs a map or root target and clipboard content.
  const std::pair<const char*, bool> states[] = {
      {"MenuProperties", map},     {"MenuNewMap", map || root},
      {"MenuNewArea", map},        {"MenuGenerate", map && ops_->Map().generatorEnabled},
      {"MenuCopy", map},           {"MenuPaste", (map || root) && canPaste},
      {"MenuDelete", map || area}, {"MenuShift", map},
      {"MenuAreaSettings", area},
  };
  // Locking disables every action, and a disabled QAction also ignores its shortcut.
  for (auto [name, enabled] : states) actions_.at(QString::fromUtf8(name))->setEnabled(enabled && !locked_);
}

void TFormMapTree::ShowPopup(QTreeWidgetItem* item, const QPoint& at) {
  if (!item) return;
  // PopupMenu returns null when nothing is selected or the panel is locked, and then no menu
  // opens.
  if (QMenu* menu = PopupMenu()) menu->popup(at);
}

void TFormMapTree::Run(const std::function<void()>& work) {
  // Before Bind there is no prompter, so anything work throws reaches the caller.
  if (data_) {
    RunReportingErrors(data_->Prompter(), work);
  } else {
    work();
  }
}

void TFormMapTree::Notify(bool keepScroll) {
  emit Changed(keepScroll);
}

// ---- filling and selecting ----------------------------------------------------

void TFormMapTree::FillTree() {
  // While filling_ is set, the clear and the setCurrentItem below do not trigger selection, and
  // the expansions do not write the order back.
  filling_ = true;
  const TLcfMapTree& tree = ops_->Tree();
  treeView_->clear();
  // Nodes come in display order, and parent is an index into this same vector. A parent must come
  // before its children, because items[node.parent] is read while items is still growing.
  const std::vector<MapTreeViewNode> nodes = tree.ViewNodes(includeAreas_);
  std::vector<QTreeWidgetItem*> items;
  items.reserve(nodes.size());
  QList<QTreeWidgetItem*> topLevel;
  // Before Bind there is no project, so names are decoded as Cp932.
  const CodePage codePage = data_ ? ProjectCodePage(data_->ProjectFolder()) : CodePage::Cp932;
  QTreeWidgetItem* active = nullptr;
  const std::array<QIcon, 3> icons = TypeIcons();
  for (const MapTreeViewNode& node : nodes) {
    const TLcfMapTreeItem* item = tree.FindItem(node.id);
    auto* view =
        node.parent < 0 ? new QTreeWidgetItem : new QTreeWidgetItem(items[static_cast<size_t>(node.parent)]);
    view->setText(0, ProjectText(item->name, codePage));
    view->setData(0, kIdRole, node.id);
    // Type values 0 to 2 choose the root, map or area icon; any higher type gets the map icon.
    view->setIcon(0, icons[item->type <= 2 ? item->type : 1]);
    if (node.parent < 0) topLevel << view;
    // If the active ID occurs more than once, only its first occurrence is used.
    if (node.id == tree.activeId && !active) active = view;
    items.push_back(view);
  }
  // The top-level items enter the widget only now, with their whole subtrees already attached.
  treeView_->addTopLevelItems(topLevel);
  // Expansion is applied once the items are in the widget, because setExpanded has no effect on an
  // item that is not yet in a tree.
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (tree.FindItem(nodes[i].id)->expanded) items[i]->setExpanded(true);
  }
  if (active) {
    // The ancestors are opened so that the active node is visible even when they were stored as
    // collapsed.
    for (QTreeWidgetItem* parent = active->parent(); parent; parent = parent->parent())
      parent->setExpanded(true);
    // The currentItemChanged this fires is ignored because filling_ is still set, so filling does
    // not reopen the map.
    treeView_->setCurrentItem(active);
    treeView_->scrollToItem(active);
  }
  filling_ = false;
}

void TFormMapTree::ReadOrderFromView() {
  std::vector<MapTreeViewState> states;
  // A depth-first preorder walk. Each record holds the ID, the parent ID (empty at the top level),
  // the depth and the expanded state, so the tree receives the rows in on-screen order.
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
    QTreeWidgetItem* parent = item->parent();
    std::optional<int32_t> parentId;
    if (parent) parentId = parent->data(0, kIdRole).toInt();
    states.push_back({item->data(0, kIdRole).toInt(), parentId, level, item->isExpanded()});
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
  };
  for (int i = 0; i < treeView_->topLevelItemCount(); ++i) walk(treeView_->topLevelItem(i), 0);
  ops_->Tree().ReadOrderFromView(states);
}

void TFormMapTree::OnCurrentItemChanged(QTreeWidgetItem* current) {
  // Ignores signals raised during FillTree or Clear, a cleared current item, and changes while the
  // view is disabled.
  if (filling_ || !current || !treeView_->isEnabled()) return;
  TWaitCursor wait;
  // The size is fetched before Select, so the selection uses the view as it is now.
  if (viewSizeSource_) {
    const QSize size = viewSizeSource_();
    ops_->SetViewSize(size.width(), size.height());
  }
  // An error from Select is reported by Run, and the order is still read back and Changed still
  // emitted afterwards.
  Run([&] { ops_->Select(current->data(0, kIdRole).toInt()); });
  // While locked, the tree keeps its display order and the view's order is not read back.
  if (!locked_) ReadOrderFromView();
  Notify();
}

void TFormMapTree::LoadTree() {
  // The folders are read from data_ on each call rather than taken from Bind, so a project opened
  // after Bind is used. data_ must be bound before this is called.
  ops_->SetFolders(data_->ProjectFolder(), data_->TempFolder());
  ops_->LoadTree(ReadGameTitle(data_->ProjectFolder()));
  FillTree();
  Notify();
}

void TFormMapTree::SaveAll() {
  ops_->SetFolders(data_->ProjectFolder(), data_->TempFolder());
  ops_->SaveAll();
}

bool TFormMapTree::IsModified() const {
  return ops_->IsModified();
}

void TFormMapTree::Clear() {
  ops_->Clear();
  // Set during the clear so that losing the current item does not start a selection.
  filling_ = true;
  treeView_->clear();
  filling_ = false;
}

// ---- commands -------------------------------------------------------------------

namespace {
// Builds the map dialog's context. Without a database, tileSetNames, troopNames, tileSetLookup and
// resolver keep the values they were initialised with; the panorama, backdrop and music names come
// from the project's material folders in any case.
TFormEDMap::Context MapDialogContext(TRuntimeData& data, const TLcfDataBase* database,
                                     IClipboard& clipboard) {
  const CodePage codePage = ProjectCodePage(data.ProjectFolder());
  TFormEDMap::Context context{
      {}, {}, MaterialNames(data, "Panorama"), MaterialNames(data, "Backdrop"), clipboard, codePage};
  if (database) {
    context.tileSetNames = RecordNames(database->tileSets, codePage);
    context.troopNames = RecordNames(database->troops, codePage);
    context.tileSetLookup = TileSetLookupOf(database);
    context.resolver = ProjectMaterialResolver(data);
  }
  context.musicNames = MaterialNames(data, "Music", kMusicExtensionList);
  context.data = &data;
  return context;
}
}  // namespace

void TFormMapTree::NewMap() {
  const TLcfMapTreeItem* selected = SelectedItem();
  // The lowest unused map ID, or none when no ID is free; in that case the command does nothing.
  const std::optional<int32_t> id = LowestFreeMapId(ops_->Tree());
  if (!selected || selected->IsArea() || !id || !data_) return;
  TLcfMapTreeItem node(*id);
  node.name = DefaultMapName(*id);
  TLcfMap map(*id);
  // A new map under a map takes the open map's tile set; under the root it keeps the tileSetId a
  // new TLcfMap starts with.
  if (selected->IsMap()) map.tileSetId = ops_->Map().tileSetId;
  const bool topLevel = selected->type == TLcfMapTreeItem::kRoot;
  TFormEDMap dialog(this, node, map, topLevel, MapDialogContext(*data_, database_, *clipboard_));
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  // The new map goes under the selected node, which is either a map or the root.
  const int32_t parentId = selected->Id();
  Run([&] {
    ops_->NewMap(parentId, dialog.EditedNode(), dialog.EditedMap(), random_);
    FillTree();
    Notify();
  });
}

void TFormMapTree::MapProperties() {
  TLcfMapTreeItem* node = SelectedItem();
  if (!node || !node->IsMap() || !data_) return;
  // A parentId of 0 is passed as the top-level flag.
  TFormEDMap dialog(this, *node, ops_->Map(), node->parentId == 0,
                    MapDialogContext(*data_, database_, *clipboard_));
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  Run([&] {
    ops_->ApplyProperties(dialog.EditedNode(), dialog.EditedMap(), random_);
    // Instead of rebuilding the view, only the current item's caption is set, from node's name;
    // Notify(true) then asks the views to keep their scroll position.
    treeView_->currentItem()->setText(0, ProjectText(node->name, ProjectCodePage(data_->ProjectFolder())));
    Notify(true);
  });
}

void TFormMapTree::NewArea() {
  const TLcfMapTreeItem* selected = SelectedItem();
  const std::optional<int32_t> id = LowestFreeMapId(ops_->Tree());
  if (!selected || !selected->IsMap() || !id || !data_) return;
  TLcfMapTreeItem area(*id);
  area.name = DefaultAreaName(*id);
  // A new area starts out covering the whole open map.
  area.areaRect = {0, 0, ops_->Map().Width(), ops_->Map().Height()};
  if (!RunAreaDialog(true, area)) return;
  const int32_t mapId = selected->Id();
  Run([&] {
    ops_->NewArea(mapId, area);
    FillTree();
    Notify();
  });
}

bool TFormMapTree::RunAreaDialog(bool creating, TLcfMapTreeItem& area) {
  // The full map dialog context is built here only for its troopNames and codePage.
  const TFormEDMap::Context names = MapDialogContext(*data_, database_, *clipboard_);
  TFormEDArea dialog(
      this, creating, area,
      {names.troopNames, *clipboard_, names.codePage, ops_->Map().Width(), ops_->Map().Height(),
       [this](const TFormEDArea::Rect& rect) { return DrawBoundaries(rect); }});
  CenterOverOwner(&dialog);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::array<int32_t, 4>> TFormMapTree::DrawBoundaries(const std::array<int32_t, 4>& rect) {
  TFormMapSetArea window(
      this, ops_->Tree(), ops_->Map(), TileSetLookupOf(database_), ProjectMaterialResolver(*data_),
      AreaRectFromCorners(rect[0], rect[1], rect[2], rect[3], ops_->Map().Width(), ops_->Map().Height()));
  CenterOverOwner(&window);
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Area();
}

void TFormMapTree::AreaSettings() {
  const TLcfMapTreeItem* selected = SelectedItem();
  if (!selected || !selected->IsArea() || !data_) return;
  // The dialog edits a copy, so cancelling leaves the tree's node untouched.
  TLcfMapTreeItem area(selected->Id());
  area.Assign(*selected);
  if (!RunAreaDialog(false, area)) return;
  Run([&] {
    ops_->ApplyAreaSettings(area.Id(), area);
    treeView_->currentItem()->setText(0, ProjectText(area.name, ProjectCodePage(data_->ProjectFolder())));
    Notify();
  });
}

void TFormMapTree::DeleteNode() {
  const TLcfMapTreeItem* selected = SelectedItem();
  if (!selected || selected->type == TLcfMapTreeItem::kRoot || !data_) return;
  const QString name = ProjectText(selected->name, ProjectCodePage(data_->ProjectFolder()));
  // The template must contain %s, because the position find returns is passed straight to replace.
  std::string text(kRemoveNodeText);
  text.replace(text.find("%s"), 2, name.toStdString());
  if (!AskYesNo(data_->Prompter(), text)) return;
  const int32_t id = selected->Id();
  Run([&] {
    ops_->Delete(id);
    FillTree();
    Notify();
  });
}

void TFormMapTree::CopyMap() {
  const TLcfMapTreeItem* selected = SelectedItem();
  if (!selected || !selected->IsMap() || !clipboard_) return;
  // No ID is passed: ops_ copies from its own state.
  Run([&] { ops_->Copy(*clipboard_); });
}

void TFormMapTree::PasteMap() {
  const TLcfMapTreeItem* selected = SelectedItem();
  if (!selected || selected->IsArea() || !clipboard_) return;
  const int32_t parentId = selected->Id();
  Run([&] {
    // When Paste returns false, the view is left as it is and nothing is emitted.
    if (!ops_->Paste(parentId, *clipboard_)) return;
    FillTree();
    Notify();
  });
}

void TFormMapTree::ShiftMap() {
  const TLcfMapTreeItem* selected = SelectedItem();
  if (!selected || !selected->IsMap()) return;
  TFormMapShift dialog(this, ops_->Map().Width(), ops_->Map().Height());
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  Run([&] {
    // The view is not rebuilt here; only Changed is emitted.
    ops_->Shift(dialog.Direction(), dialog.Count());
    Notify();
  });
}

void TFormMapTree::GenerateDungeon() {
  const TLcfMapTreeItem* selected = SelectedItem();
  if (!selected || !selected->IsMap()) return;
  // The wait cursor stays up for the whole generation, and the view is not rebuilt afterwards.
  TWaitCursor wait;
  Run([&] {
    ops_->Generate(random_);
    Notify();
  });
}

}  // namespace tessaly
