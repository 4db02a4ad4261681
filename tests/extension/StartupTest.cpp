// The plug-in's start-up through its export: the game fonts handed to the
// editor from the editor folder, and the settings defaults written only when
// missing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Scratch.h"
#include "extension/KestrelApi.h"

namespace {

namespace fs = std::filesystem;

// An editor stand-in that keeps settings in a map and records fonts and log lines.
struct StartupHost {
  // Returned by GetEditorFolder; SetUp sets it to the scratch folder with a trailing separator,
  // and the fonts folder lives below it.
  std::string editorFolder;
  // GetSetting answers from settings and GetSettingDefault from defaults; a name missing from the
  // map asked comes back as the text REG_KEY_NOT_EXIST rather than as an empty value.
  std::map<std::string, std::string> settings;
  std::map<std::string, std::string> defaults{{"ProjectBasePath", "/home/ann/Documents/Tessaly/"},
                                              {"ShowTitleFlag", "0"}};
  // Names passed to SetSetting in call order, so a test can prove that only missing settings were
  // written.
  std::vector<std::string> written;
  // Filled by RegisterFontData; registering the same face again replaces the earlier bytes.
  std::map<std::string, std::string> fonts;  // face -> bytes
  std::vector<std::string> log;
  // When false, RegisterFontData stores nothing and returns 0, so the plug-in sees every font
  // refused.
  bool acceptFonts = true;

  // Copies text into the caller's buffer, cut by snprintf to size-1 characters plus a terminator,
  // and always returns the full length; a null buffer or zero size writes nothing, so a caller can
  // ask for the length first.
  static uint32_t Out(const std::string& text, char* buffer, uint32_t size) {
    if (buffer && size) snprintf(buffer, size, "%s", text.c_str());
    return uint32_t(text.size());
  }
  // The callbacks are captureless lambdas, so the opaque pointer stored in host is their only way
  // back to this object.
  static StartupHost& Self(void* h) { return *static_cast<StartupHost*>(h); }

  // Builds a table that points at this object, so the object must outlive every call the plug-in
  // makes through it.
  KestrelHostTable Table() {
    KestrelHostTable host{};
    host.structSize = sizeof host;
    host.version = KESTREL_HOST_TABLE_VERSION;
    host.host = this;
    host.GetEditorFolder = [](void* h, char* buffer, uint32_t size) {
      return Out(Self(h).editorFolder, buffer, size);
    };
    host.GetSetting = [](void* h, const char* name, char* buffer, uint32_t size) {
      auto found = Self(h).settings.find(name);
      return Out(found == Self(h).settings.end() ? "REG_KEY_NOT_EXIST" : found->second, buffer, size);
    };
    host.SetSetting = [](void* h, const char* name, const char* value) {
      Self(h).settings[name] = value;
      Self(h).written.push_back(name);
    };
    host.GetSettingDefault = [](void* h, const char* name, char* buffer, uint32_t size) {
      auto found = Self(h).defaults.find(name);
      return Out(found == Self(h).defaults.end() ? "REG_KEY_NOT_EXIST" : found->second, buffer, size);
    };
    host.RegisterFontData = [](void* h, const char* face, const uint8_t* data, uint32_t size) -> int32_t {
      if (!Self(h).acceptFonts) return 0;
      Self(h).fonts[face] = std::string(reinterpret_cast<const char*>(data), size);
      return 1;
    };
    host.DebugOutput = [](void* h, const char* line) { Self(h).log.emplace_back(line); };
    return host;
  }
  // True when any log line starts with start; rfind from position 0 only matches at the front, so
  // "Font not registered: Brisk from /x/fonts" matches the prefix "Font not registered: Brisk from
  // ".
  bool Logged(const std::string& start) const {
    for (const std::string& line : log) {
      if (line.rfind(start, 0) == 0) return true;
    }
    return false;
  }
};

class PluginStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(KESTREL_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    // Appending an empty component gives the folder path a trailing separator.
    host_.editorFolder = (scratch_.Path() / "").string();
    fs::create_directories(scratch_ / "fonts");
  }
  void TearDown() override {
    if (handle_) dlclose(handle_);
  }
  void WriteFont(const char* file, const std::string& bytes) {
    std::ofstream(scratch_ / "fonts" / file, std::ios::binary) << bytes;
  }
  // Looks up the export, rebuilds the table from the host's current state and runs start-up; only
  // the low byte of the result is read as success. A test may call it more than once on the same
  // loaded library.
  bool Start() {
    auto init = reinterpret_cast<decltype(&BrambleInitialize)>(dlsym(handle_, "BrambleInitialize"));
    table_ = host_.Table();
    return (init(2, &table_) & 0xFF) != 0;
  }

  kestrel::test::Scratch scratch_;
  void* handle_ = nullptr;
  StartupHost host_;
  // Held in the fixture rather than on the stack, so the table outlives the Start call that hands
  // over its address.
  KestrelHostTable table_{};
};

TEST_F(PluginStartup, HandsEachGameFontFileToTheEditorUnderItsFace) {
  // The explicit length of 12 keeps the embedded zero byte, where a plain C string would stop.
  const std::string gothic("gothic\0font\xff", 12);  // bytes pass through untouched, zeros included
  WriteFont("VL-Gothic-Regular.ttf", gothic);
  WriteFont("VL-PGothic-Regular.ttf", "proportional");
  ASSERT_TRUE(Start());
  // One registration per file, each under its own face.
  ASSERT_EQ(host_.fonts.size(), 2u);
  EXPECT_EQ(host_.fonts["Brisk"], gothic);
  EXPECT_EQ(host_.fonts["BriskG"], "proportional");
}

TEST_F(PluginStartup, AMissingOrRefusedFontIsLoggedAndStartUpGoesOn) {
  // The first font file is never written, so both faces end up unregistered and each gets its own
  // log line.
  WriteFont("VL-PGothic-Regular.ttf", "");  // empty: nothing to register
  ASSERT_TRUE(Start());
  EXPECT_TRUE(host_.fonts.empty());
  EXPECT_TRUE(host_.Logged("Font not registered: Brisk from "));
  EXPECT_TRUE(host_.Logged("Font not registered: BriskG from "));

  // Now the file exists but the host refuses it: the refusal is logged the same way and no success
  // line appears.
  WriteFont("VL-Gothic-Regular.ttf", "damaged");
  host_.acceptFonts = false;
  // Clearing the log keeps the first start's lines from satisfying the checks below.
  host_.log.clear();
  ASSERT_TRUE(Start());
  EXPECT_TRUE(host_.Logged("Font not registered: Brisk from "));
  EXPECT_FALSE(host_.Logged("Font registered"));
}

TEST_F(PluginStartup, WritesTheEditorsDefaultsOnlyForMissingSettings) {
  const struct {
    const char* name;
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
  } cases[] = {
      {"all missing", {}, {{"ProjectBasePath", "/home/ann/Documents/Tessaly/"}, {"ShowTitleFlag", "0"}}},
      {"all present",
       {{"ProjectBasePath", "/srv/games/"}, {"ShowTitleFlag", "1"}, {"OpenedProjectFolder", "Hero"}},
       {{"ProjectBasePath", "/srv/games/"}, {"ShowTitleFlag", "1"}, {"OpenedProjectFolder", "Hero"}}},
      {"an empty base path is a value",
       {{"ProjectBasePath", ""}},
       {{"ProjectBasePath", ""}, {"ShowTitleFlag", "0"}}},
  };
  // Each case starts from its own settings and an empty written list; afterwards the settings must
  // equal the expected map and no name present beforehand may appear among those written, so even
  // an empty base path is kept.
  for (const auto& c : cases) {
    host_.settings = c.before;
    host_.written.clear();
    ASSERT_TRUE(Start()) << c.name;
    EXPECT_EQ(host_.settings, c.after) << c.name;
    for (const std::string& name : host_.written)
      EXPECT_EQ(c.before.count(name), 0u) << c.name << ": " << name;
  }
}

TEST_F(PluginStartup, ASettingWithoutAnEditorDefaultStaysMissing) {
  // With no default, GetSettingDefault answers REG_KEY_NOT_EXIST, and start-up must not store that
  // reply as a value.
  host_.defaults.erase("ShowTitleFlag");
  ASSERT_TRUE(Start());
  EXPECT_EQ(host_.settings.count("ShowTitleFlag"), 0u);
  EXPECT_EQ(host_.settings["ProjectBasePath"], "/home/ann/Documents/Tessaly/");
}

}  // namespace
