// The battle test screen: the troop on its battle background, with the test
// party listed in a window below. The battle itself is not fought.
#pragma once

#include <memory>

#include "core/database/LD_Battle.h"
#include "runtime/game/GameScene.h"
#include "runtime/game/RuntimeCommandLine.h"
#include "runtime/game/WindowSkin.h"

namespace tessaly::runtime {

// One enemy as it stands on the battle screen.
struct BattleEnemy {
  int enemyId = 0;
  int centreX = 0;
  int bottom = 0;
  std::unique_ptr<TPrismSheet> sheet;
};

class TBattleScene final : public TGameScene {
 public:
  static constexpr Rect kStatusRect{0, 160, kScreenWidth, kScreenHeight};

  // GameProjectError when the troop does not exist or a graphic is missing.
  TBattleScene(const GameProject& project, const TWindowSkin& skin, const BattleTestSetup& setup);

  SceneRequest KeyPressed(GameKey) override { return SceneRequest::Stay; }
  void Tick(std::optional<Direction>) override {}
  void Draw(TPrismBoard& screen) override;
  std::vector<SceneText> Texts() const override { return texts_; }

  // In drawing order: farthest (highest bottom edge) first.
  const std::vector<BattleEnemy>& Enemies() const { return enemies_; }
  // The background pictures, back first; empty without a background.
  const std::vector<std::unique_ptr<TPrismSheet>>& Background() const { return background_; }

 private:
  void LoadBackground(const GameProject& project, const TLcfGroundItem* terrain);
  void PlaceEnemies(const GameProject& project, const TLcfMonGroupItem& troop, const BattleTestSetup& setup,
                    const TLcfGroundItem* terrain);
  void ListParty(const GameProject& project);

  const TWindowSkin& skin_;
  std::vector<std::unique_ptr<TPrismSheet>> background_;
  std::vector<BattleEnemy> enemies_;
  std::vector<SceneText> texts_;
};

}  // namespace tessaly::runtime
