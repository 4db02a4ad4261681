/*
 * Maps each setting declaration onto the SettingsStore: strings and booleans live under the
 * setting's name, window placements as a binary block under "<component>_Placement". A string read
 * falls back to the declaration's default only when the store has no value.
 */
#include "platform/EditorSettings.h"

namespace tessaly {

namespace {
std::string PlacementValueName(std::string_view componentName) {
  return std::string(componentName) + "_Placement";
}
}  // namespace

EditorSettings::EditorSettings(SettingsStore& store, std::string editorFolder)
    : store_(store), editorFolder_(std::move(editorFolder)) {}

std::string EditorSettings::Read(const StringSetting& setting) const {
  // A stored empty string is returned as it is; only a missing value falls back.
  if (auto value = store_.ReadString(setting.name)) return *value;
  // Default::EditorFolder yields the folder given to the constructor, Default::Empty an empty
  // string.
  return setting.fallback == StringSetting::Default::EditorFolder ? editorFolder_ : std::string();
}

bool EditorSettings::Write(const StringSetting& setting, std::string_view value) {
  return store_.WriteString(setting.name, value);
}

bool EditorSettings::Read(const BoolSetting& setting) const {
  return store_.ReadBool(setting.name, setting.fallback);
}

bool EditorSettings::Write(const BoolSetting& setting, bool value) {
  return store_.WriteBool(setting.name, value);
}

std::optional<WindowPlacement> EditorSettings::ReadPlacement(std::string_view componentName) const {
  auto block = store_.ReadBinary(PlacementValueName(componentName));
  if (!block) return std::nullopt;
  auto placement = WindowPlacement::Decode(*block);
  // A record that fails to decode stays nothing; only a decoded one is changed.
  if (placement) placement->showCmd = 0;
  return placement;
}

bool EditorSettings::WritePlacement(std::string_view componentName, const WindowPlacement& placement) {
  // The show state is written as given; only reading clears it.
  return store_.WriteBinary(PlacementValueName(componentName), placement.Encode());
}

}  // namespace tessaly
