// What the material windows remember while the editor runs (nothing of it is
// saved): the music last played in a music picker, and the Resource Manager's
// folder and import format.
#pragma once

#include <string>

namespace tessaly {

// A music setting as the music picker plays it; "(OFF)" is no music.
struct PlayedMusic {
  std::string name = "(OFF)";  // as the list shows it (file name), without the RTP mark
  int fadeIn = 0;
  int volume = 100;
  int tempo = 100;
  int balance = 50;
  friend bool operator==(const PlayedMusic&, const PlayedMusic&) = default;
};

struct TMaterialsMemory {
  PlayedMusic music;
  int folderIndex = 0;
  int importFormat = 0;  // 0 PNG, 1 XYZ

  void Reset() { *this = TMaterialsMemory(); }
  // The editor's one instance.
  static TMaterialsMemory& Shared() {
    static TMaterialsMemory memory;
    return memory;
  }
};

}  // namespace tessaly
