// The checks the editor runs before its first window: a display of at least
// 800 × 600 pixels with 16 or more bits per pixel, a run-time package, and the
// LHA archiver library.
#pragma once

#include <QLibrary>
#include <filesystem>
#include <string_view>

namespace tessaly {

inline constexpr std::string_view kDisplayTooSmallText =
    "Resolution is less than 800x600. Start in High Color or more.";
inline constexpr std::string_view kRtpMissingText = "Tessaly RTP is not installed.";
inline constexpr std::string_view kArchiverMissingText = "Unlha32.dll not found.";
inline constexpr std::string_view kArchiverFileName = "UNLHA32.DLL";

bool DisplayIsSuitable(int bitsPerPixel, int width, int height);
// The primary screen's depth and size.
bool PrimaryDisplayIsSuitable();

// The archiver library, loaded from the editor folder for the whole run.
class TArchiverLibrary {
 public:
  using UnlhaFunction = int (*)(void* window, const char* commandLine, char* output,
                                unsigned long outputSize);

  // Loads the library and looks up "Unlha"; false when either fails.
  bool Load(const std::filesystem::path& editorFolder);
  UnlhaFunction Unlha() const { return unlha_; }

 private:
  QLibrary library_;
  UnlhaFunction unlha_ = nullptr;
};

}  // namespace tessaly
