// Loads the built plug-in as the editor does and checks its exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "extension/KestrelApi.h"

namespace {

class Plugin {
 public:
  // RTLD_NOW resolves every symbol at load, so an unresolved import fails here, and RTLD_LOCAL
  // keeps the plug-in's symbols out of lookups by other libraries.
  Plugin() : handle_(dlopen(KESTREL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~Plugin() {
    // Closes only a handle that actually opened.
    if (handle_) dlclose(handle_);
  }
  bool Loaded() const { return handle_ != nullptr; }
  void* Find(const char* name) const { return dlsym(handle_, name); }
  template <class F>
  F* Get(const char* name) const {
    // Casts the looked-up address to the function type F, taken from the API header's declarations
    // through decltype; the result is null when the name is missing.
    return reinterpret_cast<F*>(Find(name));
  }

 private:
  void* handle_;
};

TEST(KestrelPlugin, ExportsEveryBoundNameUndecorated) {
  Plugin plugin;
  ASSERT_TRUE(plugin.Loaded()) << dlerror();
  // Each name must resolve exactly as listed, with no added decoration.
  for (const char* name : kKestrelExportNames) EXPECT_NE(plugin.Find(name), nullptr) << name;
}

struct HostRecorder {
  std::string loaded;
  int frees = 0;
};

TEST(KestrelPlugin, InitializesOnlyAtLevelTwoAndCallsThroughToTheEditor) {
  Plugin plugin;
  ASSERT_TRUE(plugin.Loaded());
  auto init = plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize");
  auto load = plugin.Get<decltype(Hook_OnLoadProject)>("Hook_OnLoadProject");
  auto freeProject = plugin.Get<decltype(Hook_OnFreeProject)>("Hook_OnFreeProject");

  HostRecorder recorder;
  // Zero-initialised so unset services are null. The captureless lambdas convert to plain function
  // pointers and reach the recorder through host.
  KestrelHostTable host{};
  host.structSize = sizeof host;
  host.version = KESTREL_HOST_TABLE_VERSION;
  host.host = &recorder;
  host.LoadProject = [](void* h, const char* folder) -> int32_t {
    static_cast<HostRecorder*>(h)->loaded = folder;
    return 1;
  };
  host.FreeProject = [](void* h) { ++static_cast<HostRecorder*>(h)->frees; };

  const struct {
    int32_t level;
    uint8_t expected;
  } levels[] = {{1, 0}, {0, 0}, {3, 0}, {-2, 0}, {2, 1}};
  // Only the low byte is compared: levels 1, 0, 3 and -2 give 0, and only 2 gives 1. With a null
  // table, level 2 gives 0.
  for (const auto& c : levels) EXPECT_EQ(init(c.level, &host) & 0xFF, c.expected) << c.level;
  EXPECT_EQ(init(2, nullptr), 0);

  // Load still reaches the recorder after the null-table call, so that refused call leaves the
  // table from the accepted one in place, and the host's return value 1 comes back.
  EXPECT_EQ(load("/games/Hero"), 1);
  EXPECT_EQ(recorder.loaded, "/games/Hero");
  freeProject();
  EXPECT_EQ(recorder.frees, 1);
}

TEST(KestrelPlugin, IgnoresServicesBeyondTheTableSizeTheEditorGave) {
  Plugin plugin;
  auto init = plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize");
  auto freeProject = plugin.Get<decltype(Hook_OnFreeProject)>("Hook_OnFreeProject");
  HostRecorder recorder;
  KestrelHostTable host{};
  // The declared size ends before FreeProject, so the plug-in must leave that service alone even
  // though it is set.
  host.structSize = offsetof(KestrelHostTable, FreeProject);  // an older editor without FreeProject
  host.version = KESTREL_HOST_TABLE_VERSION;
  host.host = &recorder;
  host.FreeProject = [](void* h) { ++static_cast<HostRecorder*>(h)->frees; };
  ASSERT_EQ(init(2, &host), 1);
  freeProject();
  EXPECT_EQ(recorder.frees, 0);
}

}  // namespace

struct HelpRecorder {
  std::string file;
  // 99 marks a field the viewer never wrote.
  uint32_t command = 99;
  uintptr_t data = 99;
  int calls = 0;
};

TEST(KestrelPlugin, HelpRequestsAreMappedToTheEditorsHelpViewer) {
  Plugin plugin;
  auto init = plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize");
  auto help = plugin.Get<decltype(Hook_WinHelpA)>("Hook_WinHelpA");
  HelpRecorder recorder;
  KestrelHostTable host{};
  host.structSize = sizeof host;
  host.version = KESTREL_HOST_TABLE_VERSION;
  host.host = &recorder;
  host.HtmlHelp = [](void* h, void*, const char* file, uint32_t command, uintptr_t data) -> int32_t {
    auto& r = *static_cast<HelpRecorder*>(h);
    r.file = file;
    r.command = command;
    r.data = data;
    ++r.calls;
    return 7;
  };
  ASSERT_EQ(init(2, &host), 1);

  const struct {
    uint32_t winHelp;
    uint32_t htmlHelp;
    uintptr_t data;
  } rows[] = {{1, 15, 2}, {8, 15, 2},  {2, 18, 0}, {3, 1, 0},
              {11, 0, 2}, {257, 2, 2}, {4, 0, 0},  {12345, 0, 0}};
  for (const auto& row : rows) {
    // The viewer's return value 7 is passed back to the caller.
    EXPECT_EQ(help(nullptr, "/opt/tessaly/Quillon.hlp", row.winHelp, 2), 7) << row.winHelp;
    EXPECT_EQ(recorder.command, row.htmlHelp) << row.winHelp;
    EXPECT_EQ(recorder.data, row.data) << row.winHelp;
    EXPECT_EQ(recorder.file, "/opt/tessaly/Quillon.chm");
  }
  // A .hlp extension in either case becomes .chm, and any other file name is passed unchanged.
  help(nullptr, "Game.HLP", 1, 0);
  EXPECT_EQ(recorder.file, "Game.chm");
  help(nullptr, "notes.txt", 1, 0);
  EXPECT_EQ(recorder.file, "notes.txt");
}

TEST(KestrelPlugin, HelpWithoutTheEditorsViewerShowsNothing) {
  Plugin plugin;
  auto init = plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize");
  auto help = plugin.Get<decltype(Hook_WinHelpA)>("Hook_WinHelpA");
  HelpRecorder recorder;
  KestrelHostTable host{};
  // The size ends before HtmlHelp, so help returns 0 without calling anything.
  host.structSize = offsetof(KestrelHostTable, HtmlHelp);  // an editor without a help viewer
  host.version = KESTREL_HOST_TABLE_VERSION;
  host.host = &recorder;
  ASSERT_EQ(init(2, &host), 1);
  EXPECT_EQ(help(nullptr, "Quillon.hlp", 1, 2), 0);
  EXPECT_EQ(recorder.calls, 0);
}
