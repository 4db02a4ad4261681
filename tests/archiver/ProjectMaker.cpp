#include "ProjectMaker.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tessaly::lha::testing {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is written and closed at the end of this statement;
  // missing parent folders are made first.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Records of small integers and repeated names, like map and database files.
Bytes Records(std::mt19937& random, size_t size) {
  static const char* const kWords[] = {"Slime", "Goblin", "Potion", "Ether",  "Forest", "Castle", "Town",
                                       "Hero",  "Mage",   "Knight", "EV0001", "Door",   "Chest"};
  Bytes out;
  while (out.size() < size) {
    out.push_back(static_cast<uint8_t>(random() % 64));
    const char* word = kWords[random() % std::size(kWords)];
    // Each word is stored behind a one-byte length, like a length-prefixed string.
    out.push_back(static_cast<uint8_t>(std::char_traits<char>::length(word)));
    out.insert(out.end(), word, word + std::char_traits<char>::length(word));
    // Five bytes in six-ish follow the fixed 0, 3, 6, ... pattern; one in eight is random.
    for (int i = 0; i < 6; ++i) out.push_back(static_cast<uint8_t>(random() % 8 == 0 ? random() : i * 3));
    // Map-like tile runs.
    uint16_t tile = static_cast<uint16_t>(random() % 5000);
    // A run of up to 39 little-endian tile numbers, which goes up by one about every fourth tile.
    for (int i = 0, n = static_cast<int>(random() % 40); i < n; ++i) {
      out.push_back(static_cast<uint8_t>(tile));
      out.push_back(static_cast<uint8_t>(tile >> 8));
      if (random() % 4 == 0) ++tile;
    }
  }
  // The last record overshoots, so the output is cut back to the requested size.
  out.resize(size);
  return out;
}

// An 8-bit picture of repeated tiles with some noise.
Bytes Picture(std::mt19937& random, size_t size) {
  Bytes tile(16 * 16);
  for (uint8_t& b : tile) b = static_cast<uint8_t>(random() % 16);
  Bytes out(size);
  for (size_t i = 0; i < size; ++i) {
    // Rows are 320 bytes wide. Every 64 columns the tile's values shift up by 16, so x = 130 adds
    // 32; one byte in ten is random.
    size_t x = i % 320, y = i / 320;
    out[i] = random() % 10 == 0 ? static_cast<uint8_t>(random())
                                : static_cast<uint8_t>(tile[(y % 16) * 16 + x % 16] + (x / 64) * 16);
  }
  return out;
}

// 16-bit PCM: a few tones and a little noise.
Bytes Sound(std::mt19937& random, size_t size) {
  // The size is rounded down to whole 16-bit samples: 9 bytes gives 8.
  Bytes out(size & ~size_t(1));
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    double t = static_cast<double>(i / 2) / 22050.0;
    // Tones of 440 and 660 Hz at 22050 samples per second peak near 9000, well within 16 bits.
    int sample = static_cast<int>(6000 * std::sin(2 * 3.14159265 * 440 * t) +
                                  3000 * std::sin(2 * 3.14159265 * 660 * t)) +
                 static_cast<int>(random() % 64) - 32;
    // Samples are stored low byte first.
    out[i] = static_cast<uint8_t>(sample);
    out[i + 1] = static_cast<uint8_t>(sample >> 8);
  }
  return out;
}

// Already compressed media: no redundancy left.
Bytes Noise(std::mt19937& random, size_t size) {
  Bytes out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

}  // namespace

void MakeProjectFolder(const fs::path& root, uint64_t totalBytes, uint32_t seed) {
  std::mt19937 random(seed);
  fs::create_directories(root);
  static const char* const kFolders[] = {"Backdrop",      "Battle",       "CharSet", "ChipSet", "FaceSet",
                                         "GameOver",      "Monster",      "Movie",   "Music",   "Panorama",
                                         "Picture",       "Sound",        "System",  "Title",   "Battle2",
                                         "BattleCharSet", "BattleWeapon", "Frame",   "System2"};
  for (const char* folder : kFolders) fs::create_directories(root / folder);

  // Fixed small files: the ones every project has, and the edge cases.
  WriteFile(root / "HEARTH.ldb", Records(random, 60000));
  WriteFile(root / "HEARTH.lmt", Records(random, 3000));
  std::string ini = "[HEARTH]\r\nGameTitle=Test Game\r\n";
  WriteFile(root / "HEARTH.ini", Bytes(ini.begin(), ini.end()));
  WriteFile(root / "HEARTH.exe", Noise(random, 4000));
  ::chmod((root / "HEARTH.exe").c_str(), 0755);
  // An empty file covers the zero-length entry case.
  WriteFile(root / "Sound" / "empty.wav", {});
  WriteFile(root / "System" / "\xE3\x82\xB7\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xA0.bmp",
            Picture(random, 9000));  // システム
  WriteFile(root / "Picture" / "\xE7\x94\xBB\xE5\x83\x8F" / "\xE8\xA1\xA8.bin",
            Noise(random, 777));  // 画像/表
  // Folders with no files must still come back from extraction.
  fs::create_directories(root / "Frame" / "unused" / "deeper");

  // Bulk: maps and materials in proportions of a typical game.
  struct Kind {
    const char* folder;
    const char* pattern;
    size_t size;
    Bytes (*make)(std::mt19937&, size_t);
  };
  static const Kind kKinds[] = {
      {"", "Map%04d.lmu", 40000, Records},         {"ChipSet", "chip%03d.bmp", 120000, Picture},
      {"CharSet", "char%03d.bmp", 80000, Picture}, {"Music", "song%03d.mid", 30000, Records},
      {"Sound", "se%03d.wav", 90000, Sound},       {"Panorama", "view%03d.png", 150000, Noise},
      {"Movie", "clip%03d.avi", 400000, Noise},    {"Monster", "mon%03d.bmp", 50000, Picture},
  };
  uint64_t written = 0;
  // Each round writes one file of every kind with an increasing index, so index 1 gives
  // Map0001.lmu and chip001.bmp. An empty folder puts the maps in the root. The fixed files above
  // do not count towards the total.
  for (int index = 1; written < totalBytes; ++index) {
    for (const Kind& kind : kKinds) {
      char name[64];
      std::snprintf(name, sizeof name, kind.pattern, index);
      // Sizes range from half to just under one and a half times the typical size: 40000 gives
      // 20000 to 59999 bytes.
      size_t size = kind.size / 2 + random() % kind.size;
      WriteFile(root / kind.folder / name, kind.make(random, size));
      written += size;
      // Stops in the middle of a round once the total is reached, so the last round may miss some
      // kinds.
      if (written >= totalBytes) break;
    }
  }
}

}  // namespace tessaly::lha::testing
