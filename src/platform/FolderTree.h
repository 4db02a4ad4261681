// Deleting a folder with everything in it, guarded against deleting the wrong one.
#pragma once

#include <filesystem>

namespace tessaly {

enum class DeleteRefusal {
  kNone,
  kEmptyPath,
  kRelativePath,  // the folder or the root is not an absolute path
  kFileSystemRoot,
  kHomeFolder,    // the user's home folder or a folder that contains it
  kOutsideRoot,   // not strictly inside the root the caller names
  kSymbolicLink,  // the folder itself is a symbolic link
};

enum class DeleteTreeResult {
  kDeleted,
  kMissing,     // there was nothing to delete
  kIncomplete,  // something could not be removed; the rest is gone
  kRefused,     // nothing was touched
};

// Why `folder` must not be deleted as a tree, after resolving symbolic links in
// the folders above it and in `root`; kNone when it may be.
DeleteRefusal CheckFolderToDelete(const std::filesystem::path& folder, const std::filesystem::path& root);

// Deletes `folder`, which must lie strictly inside `root`, with all its files and
// subfolders (hidden ones included), making folders writable as needed.
// Symbolic links are removed as links and never followed.
DeleteTreeResult DeleteFolderTree(const std::filesystem::path& folder, const std::filesystem::path& root);

}  // namespace tessaly
