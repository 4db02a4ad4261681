// What every screen of the game has in common: it takes keys and frames, draws
// itself on the 320 × 240 screen and names the texts the window writes over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/graphics/PrismSheet.h"
#include "runtime/game/FieldMovement.h"

namespace tessaly::runtime {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

enum class GameKey { Up, Down, Left, Right, Confirm, Cancel };

// A line of text on the screen, in screen pixels. The window draws it in the
// game font, centred on x when `centred`.
struct SceneText {
  enum class Style { Normal, Selected, Disabled };
  int x = 0;
  int y = 0;
  std::string text;  // UTF-8
  Style style = Style::Normal;
  bool centred = false;
  friend bool operator==(const SceneText&, const SceneText&) = default;
};

// Where a scene wants the game to go after a key or a frame.
enum class SceneRequest { Stay, StartField, Quit };

class TGameScene {
 public:
  virtual ~TGameScene() = default;
  virtual SceneRequest KeyPressed(GameKey key) = 0;
  // One frame; `held` is the arrow key held down, if any.
  virtual void Tick(std::optional<Direction> held) = 0;
  virtual void Draw(TPrismBoard& screen) = 0;
  virtual std::vector<SceneText> Texts() const = 0;
};

}  // namespace tessaly::runtime
