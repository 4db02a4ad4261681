// "Map Properties" (TFormEDMap): the settings of a map node and of its map
// unit, in creation mode for a new map. The dialog edits copies; the caller
// hands them to the map operations on OK.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/graphics/GR_ChipSet.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class IClipboard;
class TRuntimeData;

class TFormEDMap : public TFormLcfBase {
  Q_OBJECT

 public:
  struct Context {
    QStringList tileSetNames;  // tile set i + 1
    QStringList troopNames;    // troop i + 1
    QStringList panoramaNames;
    QStringList backdropNames;
    IClipboard& clipboard;
    CodePage codePage;
    // The tile set pictures of the dungeon tiles (none: no pictures).
    std::function<std::optional<ChipSetSettings>(int32_t)> tileSetLookup = {};
    MaterialResolver resolver = {};
    TRuntimeData* data = nullptr;  // for the picture pickers
    QStringList musicNames = {};   // of the project and the RTP (RTP ones marked)
  };
  // `node` and `map` give the starting values; the results are EditedNode()
  // and EditedMap().
  TFormEDMap(QWidget* owner, const TLcfMapTreeItem& node, const TLcfMap& map, bool topLevel,
             const Context& context);

  const TLcfMapTreeItem& EditedNode() const { return node_; }
  const TLcfMap& EditedMap() const { return map_; }

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildParallaxGroup();
  QWidget* BuildInheritedGroup();
  QWidget* BuildDungeonGroup();
  QButtonGroup* AddChoices(QWidget* parent, const QString& prefix, const QStringList& captions, int value);
  void UpdateEnabling();
  void RedrawPreviews();
  // A "&Set" button opening picker T on the combo's picture.
  template <class T>
  QWidget* WithSetButton(QComboBox* combo, const QString& name, QPushButton** button = nullptr);
  // The music picker of the editor, when one is installed.
  void PickMusic();
  void ChooseTile(int item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LimitRoomSize();
  void Store();

  Context context_;
  bool topLevel_;
  TLcfMapTreeItem node_;
  TLcfMap map_;

  QLineEdit* name_ = nullptr;
  QComboBox* tileSet_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QComboBox* scrollType_ = nullptr;
  QGroupBox* parallax_ = nullptr;
  QComboBox* parallaxName_ = nullptr;
  QCheckBox* loopH_ = nullptr;
  QCheckBox* loopV_ = nullptr;
  QCheckBox* autoH_ = nullptr;
  QCheckBox* autoV_ = nullptr;
  QSpinBox* speedH_ = nullptr;
  QSpinBox* speedV_ = nullptr;
  QButtonGroup* musicMode_ = nullptr;
  QComboBox* musicName_ = nullptr;
  QPushButton* musicPick_ = nullptr;
  QButtonGroup* backdropMode_ = nullptr;
  QComboBox* backdropName_ = nullptr;
  QPushButton* backdropSet_ = nullptr;
  std::array<QComboBox*, 3> permissions_{};  // teleport, escape, save
  QSpinBox* steps_ = nullptr;
  QGroupBox* dungeon_ = nullptr;
  QComboBox* dungeonType_ = nullptr;
  QComboBox* path_ = nullptr;
  QSpinBox* roomWidth_ = nullptr;
  QSpinBox* roomHeight_ = nullptr;
  QCheckBox* surround_ = nullptr;
  std::array<QSpinBox*, 9> paletteX_{};
  std::array<QSpinBox*, 9> paletteY_{};
  std::array<QCheckBox*, 9> use_{};  // for the optional items
  std::array<QLabel*, 9> previews_{};
  std::unique_ptr<TLcfChipSetGraphic> graphic_;
};

}  // namespace tessaly
