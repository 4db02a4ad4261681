// The title screen: the title graphic (or the game's title on black) and the
// menu of New Game, Continue (no saved games yet, so never available) and
// Shutdown.
#pragma once

#include "runtime/game/GameScene.h"
#include "runtime/game/WindowSkin.h"

namespace tessaly::runtime {

class TTitleScene final : public TGameScene {
 public:
  enum Command { kNewGame = 0, kContinue = 1, kShutdown = 2, kCommandCount = 3 };

  // GameProjectError when a graphic it needs is missing.
  TTitleScene(const GameProject& project, const TWindowSkin& skin);

  SceneRequest KeyPressed(GameKey key) override;
  void Tick(std::optional<Direction>) override {}
  void Draw(TPrismBoard& screen) override;
  std::vector<SceneText> Texts() const override;

  int Selected() const { return selected_; }

 private:
  static bool Available(int command) { return command != kContinue; }

  const TWindowSkin& skin_;
  std::string title_;
  std::string commandNames_[kCommandCount];
  std::optional<TPrismSheet> background_;
  int selected_ = kNewGame;
};

}  // namespace tessaly::runtime
