/*
 * Owns the project, window skin and scenes of one run, and routes keys, frames and drawing to the
 * current scene. The constructor builds each scene the chosen mode can reach, and Show points
 * scene_ at one of them. KeyPressed turns a scene's request into a change of scene or into
 * finished_, which the caller reads after each key. Render draws the current scene into the
 * session's own 320 × 240 board and returns that board.
 */
#include "runtime/game/GameSession.h"

#include "runtime/game/BattleScene.h"
#include "runtime/game/FieldScene.h"
#include "runtime/game/TitleScene.h"

namespace tessaly::runtime {

TGameSession::TGameSession(std::unique_ptr<GameProject> project, const RuntimeOptions& options)
    : project_(std::move(project)), skin_(std::make_unique<TWindowSkin>(*project_)) {
  // A battle test loads only the database, so no field or title scene is built and scene_ stays on
  // the battle.
  if (options.mode == RuntimeMode::BattleTest) {
    battle_ = std::make_unique<TBattleScene>(*project_, *skin_, options.battle);
    Show(SceneKind::Battle);
    return;
  }
  // The field is built even when the title comes first, so that StartField always finds a scene to
  // show.
  field_ = std::make_unique<TFieldScene>(*project_, LoadStartLocation(*project_));
  if (options.showTitle) {
    title_ = std::make_unique<TTitleScene>(*project_, *skin_);
    Show(SceneKind::Title);
  } else {
    Show(SceneKind::Field);
  }
}

TGameSession::~TGameSession() = default;

std::unique_ptr<TGameSession> TGameSession::Start(const std::filesystem::path& folder,
                                                  const std::filesystem::path& rtpFolder,
                                                  const RuntimeOptions& options) {
  const auto parts = options.mode == RuntimeMode::BattleTest ? GameProject::Parts::DatabaseOnly
                                                             : GameProject::Parts::DatabaseAndMaps;
  return std::make_unique<TGameSession>(GameProject::Load(folder, rtpFolder, parts), options);
}

void TGameSession::Show(SceneKind kind) {
  kind_ = kind;
  switch (kind) {
    case SceneKind::Title:
      scene_ = title_.get();
      break;
    case SceneKind::Field:
      scene_ = field_.get();
      break;
    case SceneKind::Battle:
      scene_ = battle_.get();
      break;
  }
}

void TGameSession::KeyPressed(GameKey key) {
  switch (scene_->KeyPressed(key)) {
    case SceneRequest::Stay:
      break;
    case SceneRequest::StartField:
      Show(SceneKind::Field);
      break;
    case SceneRequest::Quit:
      finished_ = true;
      break;
  }
}

void TGameSession::Tick(std::optional<Direction> held) {
  scene_->Tick(held);
}

const TPrismBoard& TGameSession::Render() {
  scene_->Draw(screen_);
  return screen_;
}

}  // namespace tessaly::runtime
