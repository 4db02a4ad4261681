// One run of the game: the project, the scene on the screen and the way from
// the title screen to the map. Everything the window shows comes from here;
// the window only turns keys and timer ticks into calls and paints the screen.
#pragma once

#include <memory>

#include "runtime/game/GameProject.h"
#include "runtime/game/GameScene.h"
#include "runtime/game/RuntimeCommandLine.h"
#include "runtime/game/WindowSkin.h"

namespace tessaly::runtime {

class TGameSession {
 public:
  enum class SceneKind { Title, Field, Battle };

  // Prepares every scene the run can reach, so that a damaged project is
  // reported before anything is shown. Raises GameProjectError.
  TGameSession(std::unique_ptr<GameProject> project, const RuntimeOptions& options);
  ~TGameSession();

  // Loads the project the options need from `folder`.
  static std::unique_ptr<TGameSession> Start(const std::filesystem::path& folder,
                                             const std::filesystem::path& rtpFolder,
                                             const RuntimeOptions& options);

  void KeyPressed(GameKey key);
  void Tick(std::optional<Direction> held);
  // The screen of the current scene.
  const TPrismBoard& Render();
  std::vector<SceneText> Texts() const { return scene_->Texts(); }

  bool Finished() const { return finished_; }
  SceneKind Scene() const { return kind_; }
  const GameProject& Project() const { return *project_; }
  // The scene itself, for looking into it.
  TGameScene& CurrentScene() { return *scene_; }

 private:
  void Show(SceneKind kind);

  std::unique_ptr<GameProject> project_;
  std::unique_ptr<TWindowSkin> skin_;
  std::unique_ptr<TGameScene> title_;
  std::unique_ptr<TGameScene> field_;
  std::unique_ptr<TGameScene> battle_;
  TGameScene* scene_ = nullptr;
  SceneKind kind_ = SceneKind::Title;
  bool finished_ = false;
  TPrismBoard screen_{kScreenWidth, kScreenHeight};
};

}  // namespace tessaly::runtime
