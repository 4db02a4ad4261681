// The command line of the runtime program: no words for normal play, or the
// words the editor passes for test play and battle tests.
//
//   (nothing)                                  normal play with the title screen
//   TestPlay [ShowTitle|HideTitle] [FullScreen|Window]
//   BattleTest [ShowTitle|HideTitle] [FullScreen|Window] troop depth formation terrain
//
// Words compare without regard to case, as on Windows. Display words may also
// stand alone (normal play in a window, say).
#pragma once

#include <span>
#include <stdexcept>
#include <string>

namespace tessaly::runtime {

enum class RuntimeMode { NormalPlay, TestPlay, BattleTest };

// What a battle test fights: the troop, the field depth option (0 from the
// terrain, 1 shallow, 2 deep), the formation (0 normal … 4 pincer) and the
// terrain (used with depth option 0; otherwise 0).
struct BattleTestSetup {
  int troopId = 1;
  int fieldDepth = 0;
  int formation = 0;
  int terrainId = 0;
  friend bool operator==(const BattleTestSetup&, const BattleTestSetup&) = default;
};

struct RuntimeOptions {
  RuntimeMode mode = RuntimeMode::NormalPlay;
  bool showTitle = true;
  bool fullScreen = false;
  BattleTestSetup battle;
  friend bool operator==(const RuntimeOptions&, const RuntimeOptions&) = default;
};

// A command line the runtime does not understand; the message says why.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `words` are the arguments after the program name.
RuntimeOptions ParseRuntimeCommandLine(std::span<const std::string> words);

}  // namespace tessaly::runtime
