/*
 * Runs the project hooks' decisions on top of ProjectGuard and the editor's host services.
 * PassVersionGuard gathers ProjectFacts from the project and editor folders and lets
 * FirstGuardStep pick one question. It answers that question through Message or the host's upgrade
 * dialog, and true means the project may open. LockProject and ReleaseProjectLock keep at most one
 * project lock in the shared plug-in state, and ShowChangeLogOnce compares the editor's stored
 * "KnownVersion" setting with the plug-in version.
 */
#include "extension/ProjectHooks.h"

#include <algorithm>

#include "extension/PluginHost.h"
#include "extension/ProjectGuard.h"

namespace kestrel::plugin {

namespace {

// The version assumed when the editor never recorded one.
constexpr uint64_t kFirstKnownVersion = tessaly::MakeFileVersion(1, 1, 0, 1);

kestrel::ProjectFacts ReadProjectFacts(const std::filesystem::path& project) {
  namespace fs = std::filesystem;
  std::error_code ec;
  kestrel::ProjectFacts facts;
  facts.hasDatabase = fs::exists(project / kestrel::kDatabaseFile, ec);
  facts.hasExtension = fs::exists(project / kestrel::kExtensionFile, ec);
  facts.project =
      std::max(FileVersion(project / kestrel::kRuntimeFile), FileVersion(project / kestrel::kExtensionFile));
  const fs::path editor = EditorFolder();
  facts.shipped = std::max(FileVersion(editor / (std::string(kestrel::kRuntimeFile) + ".dat")),
                           FileVersion(editor / (std::string(kestrel::kExtensionFile) + ".dat")));
  facts.library = kLibraryVersion;
  // A stored value that does not parse leaves `known` empty, which FirstGuardStep never treats as
  // equal to the shipped version, so the upgrade is offered again.
  if (auto known = kestrel::LoadKnownVersion(project)) facts.known = kestrel::ParseVersion(*known);
  return facts;
}

bool AskDifferentRuntime(const kestrel::ProjectFacts& facts) {
  const std::string text =
      "This project was created using a version of Tessaly which uses a different RTP (v" +
      kestrel::FormatVersion(facts.project) +
      "). Editing it might lead to unexpected results. Also, RTP files may not be displayed "
      "correctly in the editor.";
  return Message(text.c_str(), kOkCancel) == kAnswerOk;
}

// "Engine Upgrade Available!"; false when the project is not to be opened.
bool OfferUpgrade(const std::filesystem::path& project, const kestrel::ProjectFacts& facts) {
  PluginState& state = State();
  // Without the host's dialog, the project opens with no question and no upgrade.
  if (!HostHas(&KestrelHostTable::ShowUpgradeDialog)) return true;
  const std::string installed = kestrel::FormatVersion(facts.project);
  const std::string available = kestrel::FormatVersion(facts.shipped);
  const std::string notes = kestrel::RuntimeChangeNotes(facts.project, facts.shipped);
  int32_t dontAskAgain = 0;
  const bool upgrade = state.host.ShowUpgradeDialog(state.host.host, installed.c_str(), available.c_str(),
                                                    notes.c_str(), &dontAskAgain) == 1;
  // A failed upgrade is logged and reported, yet the function still returns true and the project
  // opens.
  if (upgrade) {
    std::string error;
    if (!kestrel::UpgradeEngine(project, EditorFolder(), &error)) {
      Debug("Engine upgrade failed: " + error);
      Message("Conversion failed!", kOkError);
    }
  } else if (dontAskAgain) {
    // Recording the shipped version as "KnownVersion" makes FirstGuardStep return kOpen on later
    // opens while the shipped version stays the same.
    kestrel::StoreKnownVersion(project, available);
  }
  // Cancelling the warning that follows a declined upgrade keeps the project closed.
  if (!upgrade && kestrel::WarnDifferentRuntimeAfterDecline(facts)) return AskDifferentRuntime(facts);
  return true;
}

}  // namespace

bool PassVersionGuard(const std::filesystem::path& project) {
  // Holding Shift forgets a stored "KnownVersion" before the facts are read, so an upgrade refused
  // with "don't ask again" is offered once more.
  if (ShiftHeld()) kestrel::StoreKnownVersion(project, std::nullopt);
  const kestrel::ProjectFacts facts = ReadProjectFacts(project);
  switch (kestrel::FirstGuardStep(facts)) {
    case kestrel::GuardStep::kOpen:
      return true;
    case kestrel::GuardStep::kOlderEdition:
      return Message(
                 "This project was created using Orlin. Editing it in Tessaly can create incompatibilities. "
                 "You can convert the project to Tessaly by modifying the database contents.",
                 kOkCancel) == kAnswerOk;
    case kestrel::GuardStep::kNewerVersion: {
      const std::string text = "This project was created using a newer version of Tessaly (v" +
                               kestrel::FormatVersion(facts.project) +
                               "). Some features may not be supported by this version. Editing it in the "
                               "current version of Tessaly (v" +
                               kestrel::FormatVersion(facts.library) + ") might corrupt data!";
      return Message(text.c_str(), kOkCancel | kOkExclamation) == kAnswerOk;
    }
    case kestrel::GuardStep::kOfferUpgrade:
      return OfferUpgrade(project, facts);
    case kestrel::GuardStep::kDifferentRuntime:
      return AskDifferentRuntime(facts);
  }
  return true;
}

void ReleaseProjectLock() {
  // Clearing the file name as well keeps LockProject from treating a later request for the same
  // file as already held.
  State().projectLock.reset();
  State().projectLockFile.clear();
}

bool LockProject(const std::string& folder) {
  PluginState& state = State();
  if (state.workingBase.empty()) return true;  // no private folder for locks: nothing to guard with
  // The lock files live in "ProjectLocks" under the working base's parent path.
  const std::filesystem::path locks = state.workingBase.parent_path() / "ProjectLocks";
  const std::filesystem::path file = kestrel::ProjectLockFile(locks, folder);
  // Reopening the project this instance already holds succeeds without acquiring the lock again.
  if (state.projectLock && state.projectLockFile == file) return true;
  std::error_code ec;
  std::filesystem::create_directories(locks, ec);
  bool heldElsewhere = false;
  std::optional<kestrel::FileLock> lock = kestrel::FileLock::TryAcquire(file, &heldElsewhere);
  if (!lock) {
    // Only another editor's lock refuses; a lock that cannot be made guards nothing.
    if (!heldElsewhere) Debug("Project lock not available: " + file.string());
    return !heldElsewhere;
  }
  // Assigning replaces any lock held for another project.
  state.projectLock = std::move(lock);
  state.projectLockFile = file;
  return true;
}

void ShowChangeLogOnce() {
  PluginState& state = State();
  // Without all three host functions, nothing is shown and the stored version stays unchanged.
  if (!HostHas(&KestrelHostTable::GetSetting) || !HostHas(&KestrelHostTable::SetSetting) ||
      !HostHas(&KestrelHostTable::ShowWhatsNew)) {
    return;
  }
  const std::string stored = HostText([&](char* buffer, uint32_t size) {
    return state.host.GetSetting(state.host.host, "KnownVersion", buffer, size);
  });
  // A stored text starting with "REG_", an empty text and one that does not parse all count as
  // kFirstKnownVersion.
  const uint64_t known = stored.rfind("REG_", 0) == 0
                             ? kFirstKnownVersion
                             : kestrel::ParseVersion(stored).value_or(kFirstKnownVersion);
  if (known == kLibraryVersion) return;
  const std::string from = kestrel::FormatVersion(known), to = kestrel::FormatVersion(kLibraryVersion);
  // Only an update has news; an older editor started again is not one.
  if (known < kLibraryVersion) {
    const std::string notes = kestrel::EditorChangeNotes(known, kLibraryVersion);
    state.host.ShowWhatsNew(state.host.host, from.c_str(), to.c_str(), notes.c_str());
  }
  state.host.SetSetting(state.host.host, "KnownVersion", to.c_str());
}

}  // namespace kestrel::plugin
