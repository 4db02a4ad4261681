// Loads the built plug-in as the editor does and checks its exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "extension/KestrelApi.h"

namespace {

class Plugin {
 public:
  Plugin() : handle_(dlopen(KESTREL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~Plugin() {
    if (handle_) dlclose(handle_);
  }
  bool Loaded() const { return handle_ != nullptr; }
  void* Find(const char* name) const { return dlsym(handle_, name); }
  template <class F>
  F* Get(const char* name) const {
    return reinterpret_cast<F*>(Find(name));
  }

 private:
  void* handle_;
};

TEST(KestrelPlugin, ExportsEveryBoundNameUndecorated) {
  Plugin plugin;
  ASSERT_TRUE(plugin.Loaded()) << dlerror();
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
  for (const auto& c : levels) EXPECT_EQ(init(c.level, &host) & 0xFF, c.expected) << c.level;
  EXPECT_EQ(init(2, nullptr), 0);

  EXPECT_EQ(load("/games/Hero"), 1);
  EXPECT_EQ(recorder.loaded, "/games/Hero");
  freeProject();
  EXPECT_EQ(recorder.frees, 1);
}

TEST(KestrelPlugin, ADamagedClassModificationTableIsRefused) {
  Plugin plugin;
  auto init = plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize");
  KestrelHostTable host{};
  host.structSize = sizeof host;
  host.version = KESTREL_HOST_TABLE_VERSION;
  const uint8_t empty[] = {0, 0, 0, 0};
  const uint8_t cut[] = {1, 0, 0, 0, 0x10};  // a new class whose record ends early
  host.classModifications = empty;
  host.classModificationsSize = sizeof empty;
  EXPECT_EQ(init(2, &host), 1);
  host.classModifications = cut;
  host.classModificationsSize = sizeof cut;
  EXPECT_EQ(init(2, &host), 0);
}

TEST(KestrelPlugin, IgnoresServicesBeyondTheTableSizeTheEditorGave) {
  Plugin plugin;
  auto init = plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize");
  auto freeProject = plugin.Get<decltype(Hook_OnFreeProject)>("Hook_OnFreeProject");
  HostRecorder recorder;
  KestrelHostTable host{};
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
    EXPECT_EQ(help(nullptr, "/opt/tessaly/Quillon.hlp", row.winHelp, 2), 7) << row.winHelp;
    EXPECT_EQ(recorder.command, row.htmlHelp) << row.winHelp;
    EXPECT_EQ(recorder.data, row.data) << row.winHelp;
    EXPECT_EQ(recorder.file, "/opt/tessaly/Quillon.chm");
  }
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
  host.structSize = offsetof(KestrelHostTable, HtmlHelp);  // an editor without a help viewer
  host.version = KESTREL_HOST_TABLE_VERSION;
  host.host = &recorder;
  ASSERT_EQ(init(2, &host), 1);
  EXPECT_EQ(help(nullptr, "Quillon.hlp", 1, 2), 0);
  EXPECT_EQ(recorder.calls, 0);
}

namespace {

// An editor stand-in for the script list services: names, texts, colours and
// a recording of what the plug-in draws.
struct ListHost {
  struct Drawn {
    std::string piece;
    uint32_t color;
    bool transparent;
  };
  std::vector<Drawn> drawn;
  std::string lastMessage;
  uint32_t lastFlags = 0;
  int32_t answer = 7;  // IDNO
  uint32_t window = 0xFFFFFF;

  KestrelHostTable Table() {
    KestrelHostTable host{};
    host.structSize = sizeof host;
    host.version = KESTREL_HOST_TABLE_VERSION;
    host.host = this;
    host.CommandText = [](void*, const void* converter, const KestrelScriptLine* line, char* buffer,
                          uint32_t size) -> uint32_t {
      std::string text = std::string(size_t(line->indent) * 2, ' ') + static_cast<const char*>(converter);
      snprintf(buffer, size, "%s", text.c_str());
      return uint32_t(text.size());
    };
    host.CommandName = [](void*, int32_t code, char* buffer, uint32_t size) -> uint32_t {
      const char* name = code == 11410 ? "Wait" : code == 10110 ? "ShowMessage" : "";
      snprintf(buffer, size, "%s", name);
      return uint32_t(strlen(name));
    };
    host.SystemColor = [](void* h, int32_t which) -> uint32_t {
      switch (which) {
        case KESTREL_COLOR_WINDOW:
          return static_cast<ListHost*>(h)->window;
        case KESTREL_COLOR_HIGHLIGHT:
          return 0x800000;
        case KESTREL_COLOR_HIGHLIGHT_TEXT:
          return 0xFFFFFF;
        default:
          return 0x000000;
      }
    };
    host.DrawTextPiece = [](void* h, void*, int32_t, int32_t, const char* text, uint32_t start,
                            uint32_t length, uint32_t color, uint32_t, int32_t transparent) {
      static_cast<ListHost*>(h)->drawn.push_back(
          {std::string(text + start, length), color, transparent != 0});
    };
    host.ShowMessageBox = [](void* h, const char* text, uint32_t flags) -> int32_t {
      auto& self = *static_cast<ListHost*>(h);
      self.lastMessage = text;
      self.lastFlags = flags;
      return self.answer;
    };
    return host;
  }
};

class ScriptListHooks : public ::testing::Test {
 protected:
  void Start(const char* invert) {
    if (invert) {
      setenv("Quillon_INVERT_COLORS", invert, 1);
    } else {
      unsetenv("Quillon_INVERT_COLORS");
    }
    table = host.Table();
    ASSERT_EQ(plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize")(2, &table), 1);
    unsetenv("Quillon_INVERT_COLORS");
  }
  std::string ListText(int32_t code, int32_t indent, const char* text) {
    KestrelScriptLine line{code, indent, "", nullptr, 0};
    auto hook = plugin.Get<decltype(Hook_GetEventCommandString)>("Hook_GetEventCommandString");
    uint32_t length = hook(text, &line, nullptr, 0);
    std::string result(length + 1, '\0');
    EXPECT_EQ(hook(text, &line, result.data(), uint32_t(result.size())), length);
    result.resize(length);
    return result;
  }

  Plugin plugin;
  ListHost host;
  KestrelHostTable table{};
};

TEST_F(ScriptListHooks, ListTextCarriesTheCommandsColourTagAndIsDrawnInThatColour) {
  Start("0");
  const std::string text = ListText(11410, 1, "@> Wait: 1.0s");
  EXPECT_EQ(text, "  @> Wait: 1.0s@@!CLX!00C00040");

  KestrelTextOut call{nullptr, 4, 5, text.c_str(), uint32_t(text.size()), 0xFFFFFF, 0x800000};
  EXPECT_EQ(plugin.Get<decltype(Hook_ExtTextOutA)>("Hook_ExtTextOutA")(&call), 1);
  ASSERT_EQ(host.drawn.size(), 3u);
  EXPECT_EQ(host.drawn[1].piece, "@>Wait: 1.0s");
  EXPECT_EQ(host.drawn[1].color, 0x4000C0u) << "C00040 as a device colour";
  EXPECT_EQ(host.drawn[2].piece, "@>");
  EXPECT_TRUE(host.drawn[2].transparent);

  host.drawn.clear();
  call.background = 0x800000;  // selected
  plugin.Get<decltype(Hook_ExtTextOutA)>("Hook_ExtTextOutA")(&call);
  ASSERT_EQ(host.drawn.size(), 1u);
  EXPECT_EQ(host.drawn[0].color, 0xFFFFFFu);
  EXPECT_EQ(host.drawn[0].piece.find("@@!CLX!"), std::string::npos) << "the tag is never shown";
}

TEST_F(ScriptListHooks, ForcedInversionFiltersCommandAndRowColours) {
  Start("1");
  const std::string text = ListText(10110, 0, "@> Text: Hi");
  KestrelTextOut call{nullptr, 0, 0, text.c_str(), uint32_t(text.size()), 0xFFFFFF, 0x800000};
  plugin.Get<decltype(Hook_ExtTextOutA)>("Hook_ExtTextOutA")(&call);
  ASSERT_FALSE(host.drawn.empty());
  EXPECT_EQ(host.drawn[0].color, 0x7FFFFFu) << "000080 inverted is FFFF7F, as a device colour 0x7FFFFF";

  auto background = plugin.Get<decltype(GetScriptListBGColor)>("GetScriptListBGColor");
  EXPECT_EQ(background(1, 0xFFFFFF), 0x0D141Bu) << "red 27, green 20, blue 13";
  EXPECT_EQ(background(0, 0xFFFFFF), 0x000000u);
  EXPECT_EQ(background(1, 0x123456), 0x123456u) << "a list with its own colour keeps it";
}

TEST_F(ScriptListHooks, PasteWarningAsksYesOrNo) {
  Start(nullptr);
  auto warn = plugin.Get<decltype(ShowScriptPasteWarning)>("ShowScriptPasteWarning");
  host.answer = 6;
  EXPECT_EQ(warn(), 1);
  host.answer = 7;
  EXPECT_EQ(warn(), 0);
  EXPECT_EQ(host.lastFlags, 0x34u) << "yes/no with an exclamation icon";
  EXPECT_NE(host.lastMessage.find("Are you sure?\r\n\r\nChoose \"Yes\""), std::string::npos);
}

TEST_F(ScriptListHooks, ShowInExplorerReportsAFailedOpenWithTheSystemsText) {
  table = host.Table();
  table.OpenFolder = [](void*, const char* folder, char* error, uint32_t size) -> int32_t {
    if (std::string(folder) == "/games/Hero") return 1;
    snprintf(error, size, "No such file or directory");
    return 0;
  };
  ASSERT_EQ(plugin.Get<decltype(BrambleInitialize)>("BrambleInitialize")(2, &table), 1);
  auto show = plugin.Get<decltype(ShowInExplorer)>("ShowInExplorer");
  show("/games/Hero");
  EXPECT_EQ(host.lastMessage, "");
  show("/games/Gone");
  EXPECT_EQ(host.lastMessage, "Opening project folder failed!\r\nNo such file or directory");
  EXPECT_EQ(host.lastFlags, 0x30u);
}

TEST(KestrelPlugin, MaterialFolderCaptionIsCutAtItsFirstBlank) {
  Plugin plugin;
  auto cut = plugin.Get<decltype(MaterialBaseGetRealFolderName)>("MaterialBaseGetRealFolderName");
  const struct {
    const char* caption;
    const char* name;
  } rows[] = {{"Picture (images shown by events)", "Picture"}, {"Music", "Music"}, {"", ""}};
  for (const auto& row : rows) {
    char buffer[64];
    EXPECT_EQ(cut(row.caption, buffer, sizeof buffer), strlen(row.name));
    EXPECT_STREQ(buffer, row.name);
  }
}

}  // namespace
