// The editor's values in the current user's store: one declaration per value
// with its name, kind and default, read and written through typed accessors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"
#include "platform/WindowPlacement.h"

namespace tessaly {

struct StringSetting {
  enum class Default { Empty, EditorFolder };
  std::string_view name;
  Default fallback;
};

struct BoolSetting {
  std::string_view name;
  bool fallback;
};

namespace setting {
// The editor's own folder, for other programs; written at every start.
inline constexpr StringSetting kApplicationPath{"ApplicationPath", StringSetting::Default::Empty};
// The run-time package folder.
inline constexpr StringSetting kRuntimePackagePath{"RuntimePackagePath", StringSetting::Default::Empty};
// Test play in full screen / showing the title screen.
inline constexpr BoolSetting kFullScreenFlag{"FullScreenFlag", true};
inline constexpr BoolSetting kShowTitleFlag{"ShowTitleFlag", false};
// The folder that holds the project folders.
inline constexpr StringSetting kProjectBasePath{"ProjectBasePath", StringSetting::Default::EditorFolder};
// Folder name (not path) of the project open when the last run ended.
inline constexpr StringSetting kOpenedProjectFolder{"OpenedProjectFolder",
                                                    StringSetting::Default::EditorFolder};
// Last choice of the installer dialog's "include RTP" option.
inline constexpr BoolSetting kIncludeRtpOption{"IncludeRtpOption", false};
// Last folder used by the material manager.
inline constexpr StringSetting kMaterialPath{"MaterialPath", StringSetting::Default::Empty};
}  // namespace setting

class EditorSettings {
 public:
  // `editorFolder` is the default of the values that default to the editor's folder.
  EditorSettings(SettingsStore& store, std::string editorFolder);

  std::string Read(const StringSetting& setting) const;
  bool Write(const StringSetting& setting, std::string_view value);
  bool Read(const BoolSetting& setting) const;
  bool Write(const BoolSetting& setting, bool value);

  // The placement of the window with this component name (value
  // "<name>_Placement"), with the show state cleared so that only position and
  // size are restored. Nothing when the value is missing or not a valid record.
  std::optional<WindowPlacement> ReadPlacement(std::string_view componentName) const;
  bool WritePlacement(std::string_view componentName, const WindowPlacement& placement);

  SettingsStore& Store() { return store_; }

 private:
  SettingsStore& store_;
  std::string editorFolder_;
};

}  // namespace tessaly
