// Where a variable or a switch is referred to by event commands, and where map
// events of a given name stand: the rule tables, the test of one command line
// and the runner over the maps of the map tree and the common events. The
// search window shows the result lines as they come from here.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/database/LD_CommonEvent.h"
#include "core/events/LD_Event.h"
#include "core/text/CodePage.h"

namespace tessaly {

class TLcfMap;
class TLcfMapTree;

enum class SearchKeyword : int { Variable = 0, Switch = 1, EventName = 2 };
enum class SearchRange : int { SelectedMap = 0, CommonEvents = 1, AllMaps = 2 };

// The only line of a search that found nothing.
inline constexpr std::string_view kSearchNotFound = " not found.";

// One row of a reference table: the commands it covers and whether a line of
// one of them refers to an ID.
struct ReferenceRule {
  std::span<const int32_t> codes;
  bool (*refersTo)(const TLcfEventScriptLine& line, int32_t id);
};

// The rules of the variable and the switch search. A range of switches or
// variables (Control Switches, Control Variables) refers to every ID in it.
std::span<const ReferenceRule> VariableReferenceRules();
std::span<const ReferenceRule> SwitchReferenceRules();

bool LineRefersToVariable(const TLcfEventScriptLine& line, int32_t variableId);
bool LineRefersToSwitch(const TLcfEventScriptLine& line, int32_t switchId);

// Event names are equal when they differ only in the case of single-byte
// letters (double-byte characters of the code page are compared as they are).
bool SameEventName(std::string_view a, std::string_view b, CodePage codePage);

struct SearchQuery {
  SearchKeyword keyword = SearchKeyword::Variable;
  int32_t id = 1;        // the variable or switch
  ByteString eventName;  // for the event name search
  SearchRange range = SearchRange::SelectedMap;
  CodePage codePage = CodePage::Cp932;
};

// Where the maps are read from: a node marked modified from the work folder,
// any other from the project folder.
struct SearchSources {
  const TLcfMapTree* mapTree = nullptr;
  const TLcfCommonEvent* commonEvents = nullptr;
  std::filesystem::path projectFolder;
  std::filesystem::path workFolder;
};

struct SearchResult {
  std::vector<ByteString> lines;      // " not found." alone when nothing was found
  std::vector<std::string> problems;  // map files that exist but could not be read fully
};

// Runs one search. Each map is read into a fresh map object of its own and
// released before the next, so at most one map is in memory at a time. A map
// whose file is missing is searched as an empty map.
SearchResult RunEventSearch(const SearchQuery& query, const SearchSources& sources);

// The result lines of one map already in memory (the map part of a search).
// `mapName` is set for an all-maps search, empty for the selected map.
void SearchMap(const SearchQuery& query, const TLcfMap& map, std::string_view mapName,
               std::vector<ByteString>& lines);
void SearchCommonEvents(const SearchQuery& query, const TLcfCommonEvent& commonEvents,
                        std::vector<ByteString>& lines);

}  // namespace tessaly
