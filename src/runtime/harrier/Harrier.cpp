// harrier.dll: the companion library of the runtime program.
#include "core/project/FileVersion.h"
#include "runtime/harrier/HarrierApi.h"

TESSALY_EMBED_FILE_VERSION(TESSALY_VERSION_MAJOR, TESSALY_VERSION_MINOR, TESSALY_VERSION_PATCH,
                           TESSALY_VERSION_TWEAK);

extern "C" {

__attribute__((visibility("default"))) uint64_t HarrierVersion() {
  return tessaly::MakeFileVersion(TESSALY_VERSION_MAJOR, TESSALY_VERSION_MINOR, TESSALY_VERSION_PATCH,
                                  TESSALY_VERSION_TWEAK);
}

// Sixty frames a second, rounded to whole milliseconds.
__attribute__((visibility("default"))) int HarrierFrameInterval() {
  return 16;
}

}  // extern "C"
