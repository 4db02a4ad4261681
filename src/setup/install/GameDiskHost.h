// The packing sequence's outside world on this system: the archiver library,
// ini files, the work folder inside the scratch folder and the mount table.
#pragma once

#include <filesystem>
#include <functional>

#include "core/project/GameDisk.h"
#include "platform/DriveInfo.h"

namespace tessaly {

class PlatformGameDiskHost : public IGameDiskHost {
 public:
  using Archiver = std::function<int(const std::string& commandLine)>;
  // `workRoot`: the folder the work folder lies in; nothing outside it is deleted.
  PlatformGameDiskHost(Archiver archiver, std::filesystem::path workRoot,
                       DriveInfo drives = DriveInfo::FromSystem());

  int RunArchiver(const std::string& commandLine) override { return archiver_(commandLine); }
  void WriteIniValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     std::optional<std::string_view> value) override;
  std::string ReadIniValue(const std::filesystem::path& file, std::string_view section, std::string_view key,
                           std::string_view fallback) override;
  void DeleteFolder(const std::filesystem::path& folder) override;
  bool IsDriveEmpty(const std::filesystem::path& folder) override;

 private:
  Archiver archiver_;
  std::filesystem::path workRoot_;
  DriveInfo drives_;
};

// The work folder of one packing run: "GameDisk" in the scratch folder.
std::filesystem::path GameDiskWorkFolder(const std::filesystem::path& tempBase);

}  // namespace tessaly
