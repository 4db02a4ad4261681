#include "platform/FolderTree.h"

#include "platform/Paths.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <string>
#include <vector>

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Deeper trees than this are left incomplete rather than running out of
// file descriptors (one is open per level).
constexpr int kMaxDepth = 256;

// Resolves symbolic links; the last component may be missing.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  resolved = (ec ? path : resolved).lexically_normal();
  if (!resolved.has_filename() && resolved != resolved.root_path()) resolved = resolved.parent_path();
  return resolved;
}

std::vector<std::string> EntryNames(int folderFd) {
  std::vector<std::string> names;
  int listFd = dup(folderFd);
  if (listFd < 0) return names;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return names;
  }
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(dir);
  return names;
}

// Entries of a folder can only be removed while its owner may write to it.
void MakeOwnerWritable(int folderFd) {
  struct stat info {};
  if (fstat(folderFd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU)
    fchmod(folderFd, info.st_mode | S_IRWXU);
}

// Opens a subfolder for listing, never through a symbolic link. One that its
// owner may not read is made readable first, through a handle on the folder
// itself so that a link swapped in meanwhile cannot redirect the change.
int OpenChildFolder(int parentFd, const char* name) {
  int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  int handle = openat(parentFd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return -1;
  std::string self = "/proc/self/fd/" + std::to_string(handle);
  struct stat info {};
  if (fstat(handle, &info) == 0 && chmod(self.c_str(), info.st_mode | S_IRWXU) == 0) {
    fd = open(self.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  close(handle);
  return fd;
}

// Deletes everything inside the open folder; false when anything stayed.
bool DeleteContents(int folderFd, int depth) {
  if (depth > kMaxDepth) return false;
  bool complete = true;
  for (const std::string& name : EntryNames(folderFd)) {
    struct stat info {};
    if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      complete = false;
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      int childFd = OpenChildFolder(folderFd, name.c_str());
      if (childFd < 0) {
        complete = false;
        continue;
      }
      MakeOwnerWritable(childFd);
      complete = DeleteContents(childFd, depth + 1) && complete;
      close(childFd);
      complete = unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 && complete;
    } else {
      complete = unlinkat(folderFd, name.c_str(), 0) == 0 && complete;
    }
  }
  return complete;
}

}  // namespace

DeleteRefusal CheckFolderToDelete(const fs::path& folder, const fs::path& root) {
  if (folder.empty()) return DeleteRefusal::kEmptyPath;
  if (!folder.is_absolute() || !root.is_absolute()) return DeleteRefusal::kRelativePath;
  fs::path plain = folder.lexically_normal();
  if (!plain.has_filename()) plain = plain.parent_path();
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(plain, ec))) return DeleteRefusal::kSymbolicLink;

  fs::path target = Resolved(plain);
  if (target == target.root_path()) return DeleteRefusal::kFileSystemRoot;
  fs::path home = Resolved(fs::path(QDir::homePath().toStdString()));
  if (ComponentsBelow(home, target) >= 0) return DeleteRefusal::kHomeFolder;
  if (ComponentsBelow(target, Resolved(root)) <= 0) return DeleteRefusal::kOutsideRoot;
  return DeleteRefusal::kNone;
}

DeleteTreeResult DeleteFolderTree(const fs::path& folder, const fs::path& root) {
  if (CheckFolderToDelete(folder, root) != DeleteRefusal::kNone) return DeleteTreeResult::kRefused;
  const fs::path top = Resolved(root);
  const fs::path target = Resolved(folder);
  std::vector<std::string> parts;
  for (const fs::path& part : target.lexically_relative(top)) parts.push_back(part.string());
  // Resolving again may have gone through a link swapped in since the check.
  if (parts.empty() || ComponentsBelow(target, top) <= 0 ||
      std::find(parts.begin(), parts.end(), "..") != parts.end()) {
    return DeleteTreeResult::kRefused;
  }

  // From the root's handle down, never through a link: a folder on the way
  // swapped for a link after the check cannot redirect the deletion.
  int parentFd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return errno == ENOENT ? DeleteTreeResult::kMissing : DeleteTreeResult::kIncomplete;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    int next = openat(parentFd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = errno;
    close(parentFd);
    if (next < 0) return error == ENOENT ? DeleteTreeResult::kMissing : DeleteTreeResult::kRefused;
    parentFd = next;
  }
  const char* name = parts.back().c_str();
  int folderFd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) {
    struct stat info {};
    bool exists = fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
    close(parentFd);
    return exists ? DeleteTreeResult::kIncomplete : DeleteTreeResult::kMissing;
  }
  MakeOwnerWritable(folderFd);
  bool complete = DeleteContents(folderFd, 0);
  close(folderFd);
  complete = unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && complete;
  close(parentFd);
  return complete ? DeleteTreeResult::kDeleted : DeleteTreeResult::kIncomplete;
}

}  // namespace tessaly
