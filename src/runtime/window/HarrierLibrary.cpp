/*
 * Loads the optional companion library and binds its two exports; a library counts as loaded only
 * when it exports the version function.
 */
#include "runtime/window/HarrierLibrary.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/harrier/HarrierApi.h"

namespace tessaly::runtime {

HarrierLibrary::HarrierLibrary(const QString& programFolder) {
  for (const char* name : kHarrierFileNames) {
    const QString path = QDir(programFolder).filePath(QString::fromLatin1(name));
    if (!QFileInfo(path).isFile()) continue;
    library_.setFileName(path);
    if (!library_.load()) continue;
    version_ = reinterpret_cast<HarrierVersionFunction>(library_.resolve(kHarrierVersionExport));
    frameInterval_ =
        reinterpret_cast<HarrierFrameIntervalFunction>(library_.resolve(kHarrierFrameIntervalExport));
    // Without the version export the library is unloaded and the next name is tried; if no name
    // succeeds, both pointers end up null.
    if (version_) return;
    library_.unload();
  }
  version_ = nullptr;
  frameInterval_ = nullptr;
}

int HarrierLibrary::FrameInterval(int fallback) const {
  const int interval = frameInterval_ ? frameInterval_() : 0;
  // Only 1 to 1000 milliseconds is accepted: 0, a negative value, 2000 or a missing export all
  // give `fallback`.
  return interval > 0 && interval <= 1000 ? interval : fallback;
}

}  // namespace tessaly::runtime
