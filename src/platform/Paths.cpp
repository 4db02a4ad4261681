/*
 * Works out the editor's folders from Qt, from the running executable or from the current folder,
 * and compares paths component by component. The folder functions end their result in a separator;
 * TempFolder does not.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace tessaly {

namespace {
std::filesystem::path FromQString(const QString& path) {
  return std::filesystem::path(path.toStdString());
}
}  // namespace

std::string AddTrailingDelimiter(std::string path) {
  // Either '/' or the native separator counts as an ending. An empty path becomes a lone
  // separator.
  if (path.empty() || (path.back() != '/' && path.back() != std::filesystem::path::preferred_separator)) {
    path += static_cast<char>(std::filesystem::path::preferred_separator);
  }
  return path;
}

std::filesystem::path AddTrailingDelimiter(const std::filesystem::path& path) {
  return std::filesystem::path(AddTrailingDelimiter(path.string()));
}

int ComponentsBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto it = path.begin();
  // Iterating a path with a trailing separator yields an empty last element. Those elements are
  // skipped on both sides, so "/a/" matches "/a".
  for (const auto& part : folder) {
    if (part.empty()) continue;
    while (it != path.end() && it->empty()) ++it;
    if (it == path.end() || *it != part) return -1;
    ++it;
  }
  int below = 0;
  // Example: "/a/b/c" below "/a/" matches "/" and "a", then counts "b" and "c", giving 2.
  for (; it != path.end(); ++it) below += it->empty() ? 0 : 1;
  return below;
}

std::filesystem::path EditorFolder() {
  // Qt's answer is used only while an application object exists.
  if (QCoreApplication::instance())
    return AddTrailingDelimiter(FromQString(QCoreApplication::applicationDirPath()));
#ifdef __linux__
  std::error_code ec;
  // On Linux /proc/self/exe links to the running executable, whose parent folder is the result.
  // The current folder is the last resort.
  auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return AddTrailingDelimiter(program.parent_path());
#endif
  return AddTrailingDelimiter(std::filesystem::current_path());
}

std::filesystem::path SystemTempFolder() {
  return AddTrailingDelimiter(FromQString(QDir::tempPath()));
}

std::filesystem::path UserDataFolder() {
  return AddTrailingDelimiter(
      FromQString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

std::filesystem::path TempFolder(const std::filesystem::path& tempBase) {
  // The base already ends in a separator, so "/tmp" becomes "/tmp/TARN_TEMP", with no separator at
  // the end.
  return AddTrailingDelimiter(tempBase) / kScratchFolderName;
}

}  // namespace tessaly
