// The map tree panel (TFormMapTree): the project's maps and areas as a tree
// under the game title, the selection that opens maps in the shared map object,
// the pop-up menus with the map operations, and drag and drop. The operations
// themselves are MapTreeOperations; the panel asks the questions and shows
// the dialogs.
#pragma once

#include <QMenu>
#include <QWidget>
#include <memory>

#include "core/maps/MapOps.h"
#include "editor/mapedit/SmartTree.h"

namespace tessaly {

class IClipboard;
class TLcfDataBase;
class TRuntimeData;

inline constexpr std::string_view kRemoveNodeText = "Removing \xE3\x80\x8C%s\xE3\x80\x8D\r Are you sure?";

class TFormMapTree : public QWidget {
  Q_OBJECT

 public:
  explicit TFormMapTree(QWidget* parent = nullptr);
  ~TFormMapTree() override;

  // The shared tree and map, and what the dialogs need; without a clipboard
  // the system clipboard is used.
  void Bind(TLcfMapTree& tree, TLcfMap& map, TRuntimeData& data, const TLcfDataBase* database,
            IClipboard* clipboard = nullptr);
  MapTreeOperations& Operations() { return *ops_; }
  TSmartTreeView* TreeView() const { return treeView_; }
  // Runs after every load or replacement of the open map (graphics reload).
  void SetMapLoaded(MapTreeOperations::MapLoaded loaded);
  void SetViewSize(int width, int height) { ops_->SetViewSize(width, height); }
  // Asked for the editor's view size before every selection (areas are centred in it).
  void SetViewSizeSource(std::function<QSize()> source) { viewSizeSource_ = std::move(source); }
  void SetLiveMap(const TLcfMap* live) { ops_->SetLiveMap(live); }
  void SetIncludeAreas(bool include) { includeAreas_ = include; }
  // While locked the panel shows no pop-up menus and keeps the display order.
  void SetLocked(bool locked);
  // The generator's random source (tests fix it).
  void SetRandomSeed(uint64_t seed) { random_ = DungeonRandom(seed); }

  // Loads HEARTH.lmt of the open project (errors are thrown), fills the view
  // and opens the active node.
  void LoadTree();
  void SaveAll();
  bool IsModified() const;
  void Clear();
  // Rebuilds the view from the tree and selects the active node.
  void FillTree();

  // The menu commands, on the selected node.
  void NewMap();
  void MapProperties();
  void NewArea();
  void AreaSettings();
  void DeleteNode();
  void CopyMap();
  void PasteMap();
  void ShiftMap();
  void GenerateDungeon();
  // The pop-up menu for the selected node's type, or null.
  QMenu* PopupMenu();

 signals:
  // After every change of the open map or the tree; `keepScroll` after a change
  // of the map's properties.
  void Changed(bool keepScroll);

 private:
  void CreateMenus();
  void OnCurrentItemChanged(QTreeWidgetItem* current);
  void ReadOrderFromView();
  void ShowPopup(QTreeWidgetItem* item, const QPoint& at);
  // The area dialog on `area` (edited in place on OK).
  bool RunAreaDialog(bool creating, TLcfMapTreeItem& area);
  // "Set Boundaries" on the open map, starting from `rect`.
  std::optional<std::array<int32_t, 4>> DrawBoundaries(const std::array<int32_t, 4>& rect);
  TLcfMapTreeItem* SelectedItem() const;
  int32_t SelectedId() const;
  void UpdateMenus();
  void Notify(bool keepScroll = false);
  // Runs `work`, shows an error it raises, and keeps the view in step.
  void Run(const std::function<void()>& work);

  TSmartTreeView* treeView_;
  std::unique_ptr<TLcfMapTree> ownTree_;  // until Bind
  std::unique_ptr<TLcfMap> ownMap_;
  std::unique_ptr<MapTreeOperations> ops_;
  TRuntimeData* data_ = nullptr;
  const TLcfDataBase* database_ = nullptr;
  std::unique_ptr<IClipboard> systemClipboard_;
  IClipboard* clipboard_ = nullptr;
  std::function<QSize()> viewSizeSource_;
  DungeonRandom random_;
  bool includeAreas_ = true;
  bool locked_ = false;
  bool filling_ = false;
  QMenu* rootMenu_ = nullptr;
  QMenu* mapMenu_ = nullptr;
  QMenu* areaMenu_ = nullptr;
  std::map<QString, QAction*> actions_;
};

}  // namespace tessaly
