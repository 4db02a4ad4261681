// The built program and library in the editor folder.
#include <gtest/gtest.h>
#include <QLibrary>

#include "core/project/FileVersion.h"
#include "runtime/harrier/HarrierApi.h"

namespace tessaly::runtime {
namespace {

// The expected version, packed from the four version parts that the build defines.
constexpr uint64_t kVersion = MakeFileVersion(TESSALY_VERSION_MAJOR, TESSALY_VERSION_MINOR,
                                              TESSALY_VERSION_PATCH, TESSALY_VERSION_TWEAK);

TEST(RuntimeBinaries, BothCarryTheVersionBlock) {
  EXPECT_NE(kVersion, 0u);
  // The distributed files carry a .dat suffix in the dist folder, and both must hold the same
  // version as the build.
  EXPECT_EQ(ReadFileVersion(TESSALY_DIST_DIR "/HEARTH.exe.dat"), kVersion);
  EXPECT_EQ(ReadFileVersion(TESSALY_DIST_DIR "/harrier.dll.dat"), kVersion);
}

TEST(RuntimeBinaries, HarrierExportsItsFunctionsByName) {
  QLibrary library(QStringLiteral(TESSALY_DIST_DIR "/harrier.dll.dat"));
  ASSERT_TRUE(library.load()) << library.errorString().toStdString();
  // Both functions are looked up by their export names; a null result fails the test before either
  // is called.
  auto version = reinterpret_cast<HarrierVersionFunction>(library.resolve(kHarrierVersionExport));
  auto interval =
      reinterpret_cast<HarrierFrameIntervalFunction>(library.resolve(kHarrierFrameIntervalExport));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(interval, nullptr);
  // The library reports the build's version and a positive frame interval.
  EXPECT_EQ(version(), kVersion);
  EXPECT_GT(interval(), 0);
}

}  // namespace
}  // namespace tessaly::runtime
