#pragma once
// The pickers that dialogs of every subsystem share: switch and variable choosers
// (database window), and the material pickers (music, sound, face, character,
// picture and the other folders). Each subsystem installs its pickers here at
// start-up; a dialog asks `Has…` and keeps its picker button disabled while a
// picker is missing, so no button ever does nothing. Names are bytes in the
// project's code page, as the files store them.
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace tessaly {

class TLcfDataBase;

struct MusicChoice {
  std::string name;  // empty: "(OFF)"
  int32_t fadeIn = 0;
  int32_t volume = 100;
  int32_t tempo = 100;
  int32_t balance = 50;
};

struct SoundChoice {
  std::string name;  // empty: "(OFF)"
  int32_t volume = 100;
  int32_t tempo = 100;
  int32_t balance = 50;
};

// A face: a sheet and one of its sixteen faces.
struct FaceChoice {
  std::string name;
  int32_t index = 0;
};

// A walking graphic: a character sheet, the character in it, its direction and
// pattern, or an upper-layer tile (tileId > 0, name empty) where the picker allows.
struct CharacterChoice {
  std::string name;
  int32_t index = 0;
  int32_t direction = 2;
  int32_t pattern = 1;
  int32_t tileId = 0;
  bool translucent = false;
};

// A plain material file of one folder ("Picture", "Title", "System", "Movie"…).
struct MaterialChoice {
  std::string folder;
  std::string name;
};

// A system graphic with its window background (0 "Stretch to Fit", 1 "Tiled
// Pattern") and font (0 or 1); `system2` picks from "System2" without the two options.
struct SystemChoice {
  std::string name;
  int32_t windowBackground = 0;
  int32_t font = 0;
  bool system2 = false;
};

struct PickerServices {
  // The user chose: true and the id or choice updated. namesChanged tells that the
  // picker renamed switches or variables in the database (the caller marks it).
  std::function<bool(QWidget*, TLcfDataBase&, int32_t& id, bool& namesChanged)> pickSwitch;
  std::function<bool(QWidget*, TLcfDataBase&, int32_t& id, bool& namesChanged)> pickVariable;
  std::function<bool(QWidget*, MusicChoice&)> pickMusic;
  std::function<bool(QWidget*, SoundChoice&)> pickSound;
  std::function<bool(QWidget*, FaceChoice&)> pickFace;
  std::function<bool(QWidget*, CharacterChoice&, bool allowTiles)> pickCharacter;
  std::function<bool(QWidget*, MaterialChoice&)> pickMaterial;
  std::function<bool(QWidget*, SystemChoice&)> pickSystem;
  // "BGM Test": the music picker without OK, for listening only.
  std::function<void(QWidget*)> testMusic;
  // Opens the manual at a context number (a window's topic or a command code).
  std::function<void(QWidget*, int32_t contextNumber)> showHelp;

  // The editor's services; tests may fill or reset them.
  static PickerServices& Shared() {
    static PickerServices services;
    return services;
  }
};

}  // namespace tessaly
