#pragma once
// Context numbers of the editor's help requests and the manual page each one
// opens. A window asks for its topic number; a command dialog asks for its
// command code. Both resolve here to a page of the manual and an anchor in it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessaly {

namespace helptopic {
inline constexpr int32_t kActors = 2;
inline constexpr int32_t kSkills = 3;
inline constexpr int32_t kItems = 4;
inline constexpr int32_t kEnemies = 5;
inline constexpr int32_t kTroops = 6;
inline constexpr int32_t kElements = 7;
inline constexpr int32_t kStates = 8;
inline constexpr int32_t kAnimations = 9;
inline constexpr int32_t kTerrain = 10;
inline constexpr int32_t kTilesets = 11;
inline constexpr int32_t kTerms = 12;
inline constexpr int32_t kSystem = 13;
inline constexpr int32_t kCommonEvents = 14;
inline constexpr int32_t kExperienceCurve = 17;
inline constexpr int32_t kParameterCurves = 46;
inline constexpr int32_t kResourceManager = 177;
inline constexpr int32_t kClasses = 1001;
inline constexpr int32_t kBattlerAnimations = 1002;
inline constexpr int32_t kBattleScreen = 1003;
inline constexpr int32_t kSystem2 = 1004;
}  // namespace helptopic

inline constexpr std::string_view kHelpContentsPage = "index.html";
inline constexpr std::string_view kHelpIndexPage = "index.html";

struct HelpTarget {
  std::string_view page;  // file name inside the manual folder
  std::string anchor;     // empty: the top of the page
};

// One window topic of the table.
struct HelpTopicRow {
  int32_t context;
  std::string_view page;
  std::string_view anchor;
};

// Every window topic the editor asks for.
std::span<const HelpTopicRow> WindowHelpTopics();

// The page of a window topic or a command code (the anchor "c" and the code on
// the command page); nullopt for a number the manual has no page for.
std::optional<HelpTarget> HelpTargetFor(int32_t contextNumber);

}  // namespace tessaly
