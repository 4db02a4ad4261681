// The map screen: the start map drawn with the tile set renderer around the
// player, who walks with the arrow keys where the tiles let him, and the map's
// events standing where a new game finds them.
#pragma once

#include <map>
#include <memory>

#include "core/graphics/GR_ChipSet.h"
#include "runtime/game/GameProject.h"
#include "runtime/game/GameScene.h"
#include "runtime/game/MapEvents.h"

namespace tessaly::runtime {

class TFieldScene final : public TGameScene {
 public:
  // GameProjectError when the map's tile set or a graphic is missing.
  TFieldScene(const GameProject& project, StartLocation start);

  SceneRequest KeyPressed(GameKey) override { return SceneRequest::Stay; }
  void Tick(std::optional<Direction> held) override;
  void Draw(TPrismBoard& screen) override;
  std::vector<SceneText> Texts() const override { return {}; }

  const TLcfMap& Map() const { return *map_; }
  const TFieldWalker& Player() const { return *walker_; }
  const std::vector<FieldEvent>& Events() const { return events_; }
  // The map pixel at the screen's top-left corner.
  int CameraX() const;
  int CameraY() const;

 private:
  template <class CellAction>
  void ForEachVisibleCell(CellAction action) const;
  TPrismSheet& CharacterSheet(const GameProject& project, const ByteString& name);
  // Where a map pixel appears on the screen; on looping maps the nearest copy.
  std::pair<int, int> ScreenPosition(int mapPixelX, int mapPixelY) const;
  void DrawPlayer(TPrismBoard& screen);
  void DrawEvents(TPrismBoard& screen, EventLayer layer, bool aheadOfPlayer);

  std::unique_ptr<TLcfMap> map_;
  const TLcfChipSetItem* chipSet_ = nullptr;
  std::unique_ptr<TLcfChipSetGraphic> tiles_;
  std::unique_ptr<TFieldPassability> passability_;
  std::unique_ptr<TFieldWalker> walker_;
  std::map<ByteString, std::unique_ptr<TPrismSheet>> characterSheets_;
  TPrismSheet* playerSheet_ = nullptr;
  int playerCharacter_ = 0;
  bool playerTranslucent_ = false;
  std::vector<FieldEvent> events_;
  int frame_ = 0;
};

// The camera position along one axis: centred on the player, kept on the map
// unless the map loops, and the map centred when it is smaller than the screen.
int CameraOrigin(int playerPixel, int mapPixels, int screenPixels, bool loops);

}  // namespace tessaly::runtime
