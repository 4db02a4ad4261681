/*
 * Builds the title menu from the database's vocabulary and system settings, tracks the selected
 * command and reports what the player chose. Draw paints the optional title graphic and the menu
 * window; Texts supplies the title and the command names on top, styled by selection and
 * availability.
 */
#include "runtime/game/TitleScene.h"

namespace tessaly::runtime {

namespace {

// Left 116, top 144, right 204, bottom 208: 88 pixels wide, with room for three 16-pixel lines
// plus 8 pixels above and below.
constexpr Rect kMenuRect{160 - 44, 144, 160 + 44, 144 + 16 * 3 + 16};

struct CommandTerm {
  int vocabularyChunk;
  const char* fallback;
};
constexpr CommandTerm kCommandTerms[] = {{114, "New Game"}, {115, "Continue"}, {117, "Shutdown"}};

}  // namespace

TTitleScene::TTitleScene(const GameProject& project, const TWindowSkin& skin)
    : skin_(skin), title_(project.Title()) {
  const TLcfDataBase& database = project.Database();
  for (int i = 0; i < kCommandCount; ++i) {
    const ByteString& term = database.vocabulary.Text(kCommandTerms[i].vocabularyChunk);
    // An empty vocabulary entry falls back to the built-in English name.
    commandNames_[i] = term.empty() ? kCommandTerms[i].fallback : project.Text(term);
  }
  const TLcfSystem& system = database.system;
  if (system.useTitleGraphic && !system.titleGraphic.empty()) {
    background_.emplace();
    project.LoadSheet("Title", system.titleGraphic, *background_);
  }
}

SceneRequest TTitleScene::KeyPressed(GameKey key) {
  switch (key) {
    case GameKey::Up:
      // Adding kCommandCount - 1 steps upward without going negative: from 0 this gives (0 + 2) %
      // 3 = 2.
      selected_ = (selected_ + kCommandCount - 1) % kCommandCount;
      break;
    case GameKey::Down:
      selected_ = (selected_ + 1) % kCommandCount;
      break;
    case GameKey::Confirm:
      if (selected_ == kNewGame) return SceneRequest::StartField;
      if (selected_ == kShutdown) return SceneRequest::Quit;
      break;
    default:
      break;
  }
  return SceneRequest::Stay;
}

void TTitleScene::Draw(TPrismBoard& screen) {
  screen.Clear();
  if (background_) screen.DrawSheet(0, 0, background_->BoundsRect(), *background_);
  skin_.Draw(screen, kMenuRect);
}

std::vector<SceneText> TTitleScene::Texts() const {
  std::vector<SceneText> texts;
  if (!background_) texts.push_back({kScreenWidth / 2, 72, title_, SceneText::Style::Normal, true});
  for (int i = 0; i < kCommandCount; ++i) {
    // Selection is tested first, so Continue shows as Selected rather than Disabled while the
    // cursor is on it.
    SceneText::Style style = i == selected_ ? SceneText::Style::Selected
                             : Available(i) ? SceneText::Style::Normal
                                            : SceneText::Style::Disabled;
    // The lines fall at y 152, 168 and 184.
    texts.push_back({kScreenWidth / 2, kMenuRect.top + 8 + 16 * i, commandNames_[i], style, true});
  }
  return texts;
}

}  // namespace tessaly::runtime
