// The battle screen's message window over a 320 × 240 battle preview, composed
// from the system graphic as the "Battle Screen" page sets it up.
#pragma once

#include <QImage>
#include <memory>
#include <optional>

#include "core/graphics/MaterialSource.h"
#include "core/graphics/TinyGameWindows.h"

namespace tessaly {

class TLcfSystem;
class TLcfBattle;

class TBattleMessageWindow {
 public:
  explicit TBattleMessageWindow(MaterialResolver resolver);
  ~TBattleMessageWindow();

  // Draws the window over `screen` with the system record's window graphic and
  // background mode and the battle layout's window size and transparency.
  // Without a readable window graphic nothing is drawn.
  void DrawOver(QImage& screen, const TLcfSystem& system, const TLcfBattle& battle);

 private:
  // Loads the window graphic when its name changed; whether one is loaded.
  bool LoadGraphic(const ByteString& name);

  MaterialResolver resolver_;
  std::optional<ByteString> graphicName_;  // the name last tried
  std::unique_ptr<TLcfTinySystemGraphic> graphic_;
  std::unique_ptr<TLcfTinyWindow> window_;
  std::optional<TinyWindowSettings> built_;
};

}  // namespace tessaly
