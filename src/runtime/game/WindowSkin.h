// The game's windows (menus, the battle status): the background and frame of
// the system graphic the database names, or a plain box without one.
#pragma once

#include <memory>

#include "core/graphics/TinyGameWindows.h"
#include "runtime/game/GameProject.h"

namespace tessaly::runtime {

class TWindowSkin {
 public:
  // Loads the system graphic of the database; GameProjectError when it is
  // named but missing or unreadable.
  explicit TWindowSkin(const GameProject& project);

  void Draw(TPrismBoard& board, const Rect& rect) const;

 private:
  std::unique_ptr<TLcfTinySystemGraphic> graphic_;
  bool stretched_ = true;
};

}  // namespace tessaly::runtime
