/*
 * Resolves a help context number to a manual page and anchor. Window topic numbers come from a
 * fixed table of database and resource-manager entries; any other number is tried as an event
 * command code, which gets the anchor "c" plus the code on the command page.
 */
#include "editor/help/HelpTopics.h"

#include <array>
#include <string>

#include "core/events/EventCode.h"

namespace tessaly {

namespace {

constexpr std::string_view kDatabasePage = "database.html";
constexpr std::string_view kCommandPage = "commands.html";

constexpr std::array kWindowTopics{
    HelpTopicRow{helptopic::kActors, kDatabasePage, "actors"},
    HelpTopicRow{helptopic::kClasses, kDatabasePage, "classes"},
    HelpTopicRow{helptopic::kSkills, kDatabasePage, "skills"},
    HelpTopicRow{helptopic::kItems, kDatabasePage, "items"},
    HelpTopicRow{helptopic::kEnemies, kDatabasePage, "enemies"},
    HelpTopicRow{helptopic::kTroops, kDatabasePage, "troops"},
    HelpTopicRow{helptopic::kElements, kDatabasePage, "elements"},
    HelpTopicRow{helptopic::kStates, kDatabasePage, "states"},
    HelpTopicRow{helptopic::kAnimations, kDatabasePage, "animations"},
    HelpTopicRow{helptopic::kBattlerAnimations, kDatabasePage, "battler-animations"},
    HelpTopicRow{helptopic::kBattleScreen, kDatabasePage, "battle-screen"},
    HelpTopicRow{helptopic::kTerrain, kDatabasePage, "terrain"},
    HelpTopicRow{helptopic::kTilesets, kDatabasePage, "tilesets"},
    HelpTopicRow{helptopic::kTerms, kDatabasePage, "terms"},
    HelpTopicRow{helptopic::kSystem, kDatabasePage, "system"},
    HelpTopicRow{helptopic::kSystem2, kDatabasePage, "system2"},
    HelpTopicRow{helptopic::kCommonEvents, kDatabasePage, "common-events"},
    HelpTopicRow{helptopic::kExperienceCurve, kDatabasePage, "experience-curve"},
    HelpTopicRow{helptopic::kParameterCurves, kDatabasePage, "parameter-curves"},
    HelpTopicRow{helptopic::kResourceManager, "materials.html", "resource-manager"},
};

// Only codes with their own non-companion entry and a non-empty caption have a section on the
// command page.
bool HasCommandEntry(int32_t code) {
  const EventCodeInfo* info = FindEventCode(code);
  return info != nullptr && !info->IsCompanion() && !info->caption.empty();
}

}  // namespace

std::span<const HelpTopicRow> WindowHelpTopics() {
  return kWindowTopics;
}

std::optional<HelpTarget> HelpTargetFor(int32_t contextNumber) {
  // The table is searched first, so a number that is both a topic and a command code opens the
  // topic; kActors gives database.html#actors, and a captioned command code N gives
  // commands.html#cN.
  for (const HelpTopicRow& row : kWindowTopics) {
    if (row.context == contextNumber) return HelpTarget{row.page, std::string(row.anchor)};
  }
  if (HasCommandEntry(contextNumber)) return HelpTarget{kCommandPage, "c" + std::to_string(contextNumber)};
  return std::nullopt;
}

}  // namespace tessaly
