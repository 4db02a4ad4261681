// The registry as the editor sees it: a store of named values below key paths.
// On Windows it is the registry itself; elsewhere a native-format settings file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/storage/StreamUtils.h"

class QSettings;

namespace tessaly {

// Value names are registry paths relative to the store's root, with "\" between
// key names: "FullScreenFlag" lies in the root key, "Software\Vendor\Name" is the
// value "Name" of the key "Software\Vendor".
class SettingsStore {
 public:
  // The current user's key "Software\Haldmoor\Quillon" (on Linux the file
  // ~/.config/Haldmoor/Quillon.conf).
  static std::unique_ptr<SettingsStore> OpenCurrentUser();
  // The local machine hive (on Linux the file Haldmoor/LocalMachine.conf in the
  // user's data folder).
  static std::unique_ptr<SettingsStore> OpenLocalMachine();
  // A store kept in one settings file.
  static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& file);

  // From now on both stores open as files in `folder` (Haldmoor/Quillon.conf and
  // Haldmoor/LocalMachine.conf); an empty path restores their usual places. The
  // environment variable TESSALY_SETTINGS_DIR sets the same at start-up.
  static void RedirectTo(const std::filesystem::path& folder);
  static std::filesystem::path RedirectedFolder();

  explicit SettingsStore(std::unique_ptr<QSettings> settings);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  ~SettingsStore();

  bool HasValue(std::string_view name) const;
  // A string value (UTF-8); numbers read as their decimal text.
  std::optional<std::string> ReadString(std::string_view name) const;
  // Booleans are stored as "0" and "1"; any number reads too, non-zero being
  // true. A missing value or text that is no number gives `fallback`.
  bool ReadBool(std::string_view name, bool fallback) const;
  std::optional<Bytes> ReadBinary(std::string_view name) const;

  // Writes go to the store at once; false when the store could not be written.
  bool WriteString(std::string_view name, std::string_view value);
  bool WriteBool(std::string_view name, bool value);
  bool WriteBinary(std::string_view name, std::span<const uint8_t> value);
  bool DeleteValue(std::string_view name);
  // Deletes a key with all its values and subkeys.
  bool DeleteKey(std::string_view keyPath);

  // Where the store lives: the settings file, or the registry path on Windows.
  std::string Location() const;

 private:
  bool Commit();

  std::unique_ptr<QSettings> settings_;
};

}  // namespace tessaly
