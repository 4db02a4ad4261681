// harrier.dll, loaded from beside the program when it is there.
#pragma once

#include <QLibrary>
#include <QString>
#include <cstdint>

namespace tessaly::runtime {

class HarrierLibrary {
 public:
  // Tries the library's names in the program's folder.
  explicit HarrierLibrary(const QString& programFolder);

  bool Loaded() const { return version_ != nullptr; }
  // 0 without the library.
  uint64_t Version() const { return version_ ? version_() : 0; }
  // The library's frame interval, or `fallback` without it.
  int FrameInterval(int fallback) const;

 private:
  QLibrary library_;
  uint64_t (*version_)() = nullptr;
  int (*frameInterval_)() = nullptr;
};

}  // namespace tessaly::runtime
