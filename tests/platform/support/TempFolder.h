// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <QTemporaryDir>
#include <filesystem>

namespace tessaly::test {

class ScratchFolder {
 public:
  ScratchFolder() : dir_(QDir::tempPath() + QStringLiteral("/tessaly-test-XXXXXX")) {}
  std::filesystem::path Path() const { return std::filesystem::path(dir_.path().toStdString()); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return Path() / name; }

 private:
  QTemporaryDir dir_;
};

}  // namespace tessaly::test
