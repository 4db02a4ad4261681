// The project hooks' work: one editor per project through a lock, and the
// questions about versions and the engine upgrade before a project opens;
// the change log after the editor was updated.
#pragma once

#include <filesystem>
#include <string>

namespace kestrel::plugin {

// Holds the lock of `folder` for this instance; false when another editor holds it.
bool LockProject(const std::string& folder);
void ReleaseProjectLock();
// The questions asked before a project opens; false when the user cancels.
bool PassVersionGuard(const std::filesystem::path& project);
// "What's new?" once after the editor was updated.
void ShowChangeLogOnce();

}  // namespace kestrel::plugin
