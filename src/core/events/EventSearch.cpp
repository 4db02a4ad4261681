/*
 * Finds which event command lines refer to a given variable or switch, and where map events with a
 * given name stand, and formats one result line per hit. Each rule table pairs arrays of command
 * codes with a test of a line's parameters. Refers picks the first rule that lists the line's
 * code. RunEventSearch loads each map of the tree in turn from the work or project folder and
 * passes it to SearchMap, then goes through the common events. When nothing is found, the result
 * holds only the not-found line.
 */
#include "core/events/EventSearch.h"

#include <algorithm>
#include <system_error>

#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {

namespace {

using Line = TLcfEventScriptLine;

// The bounds may come in either order, so InRange(5, 8, 3) tests 3..8 and gives true.
bool InRange(int32_t id, int32_t first, int32_t last) {
  return id >= std::min(first, last) && id <= std::max(first, last);
}

// Actor target by variable (P0 = 2, P1) or operand by variable (P`kind` = 1, P`kind`+1).
bool ActorByVariable(const Line& l, int32_t v) {
  return l.Param(0) == 2 && l.Param(1) == v;
}
bool OperandByVariable(const Line& l, int kindParam, int32_t v) {
  return l.Param(kindParam) == 1 && l.Param(kindParam + 1) == v;
}

// Each array lists the command codes covered by one row of the rule tables below, and a row may
// cover several codes. A code should appear in only one row per table, because Refers stops at the
// first row that lists it.
constexpr int32_t kInputNumber[] = {10150};
constexpr int32_t kControlSwitches[] = {10210};
constexpr int32_t kControlVariables[] = {10220};
constexpr int32_t kControlTimer[] = {10230};
constexpr int32_t kChangeGold[] = {10310};
constexpr int32_t kChangeItems[] = {10320};
constexpr int32_t kChangeParty[] = {10330};
constexpr int32_t kActorAmount[] = {10410, 10420, 10440, 10450, 10460, 10470};
constexpr int32_t kChangeParameters[] = {10430};
constexpr int32_t kActorOnly[] = {10480, 10490, 10500};
constexpr int32_t kBattle[] = {10710};
constexpr int32_t kPlayerLocation[] = {10820, 10830};
constexpr int32_t kVehicleLocation[] = {10850};
constexpr int32_t kEventLocation[] = {10860};
constexpr int32_t kTerrainAndEventId[] = {10910, 10920};
constexpr int32_t kPictures[] = {11110, 11120};
constexpr int32_t kMovie[] = {11560};
constexpr int32_t kKeyInput[] = {11610};
constexpr int32_t kBranch[] = {12010};
constexpr int32_t kCallEvent[] = {12330};

const ReferenceRule kVariableRules[] = {
    {kInputNumber, [](const Line& l, int32_t v) { return l.Param(1) == v; }},
    {kControlSwitches, [](const Line& l, int32_t v) { return l.Param(0) == 2 && l.Param(1) == v; }},
    {kControlVariables,
     [](const Line& l, int32_t v) {
       // There are two target forms: a single ID in P1 (P0 of 0 or 2), or a range P1..P2 (P0 of 1)
       // that counts every ID inside it. For example, P0=1, P1=10, P2=20 refers to variable 15.
       bool target = ((l.Param(0) == 0 || l.Param(0) == 2) && l.Param(1) == v) ||
                     (l.Param(0) == 1 && InRange(v, l.Param(1), l.Param(2)));
       // The right-hand operand counts too, when P4 is 1 or 2 and P5 holds the ID.
       bool operand = (l.Param(4) == 1 || l.Param(4) == 2) && l.Param(5) == v;
       return target || operand;
     }},
    {kControlTimer, [](const Line& l, int32_t v) { return l.Param(0) == 0 && OperandByVariable(l, 1, v); }},
    {kChangeGold, [](const Line& l, int32_t v) { return OperandByVariable(l, 1, v); }},
    {kChangeItems,
     [](const Line& l, int32_t v) { return OperandByVariable(l, 1, v) || OperandByVariable(l, 3, v); }},
    {kChangeParty, [](const Line& l, int32_t v) { return OperandByVariable(l, 1, v); }},
    {kActorAmount,
     [](const Line& l, int32_t v) { return ActorByVariable(l, v) || OperandByVariable(l, 3, v); }},
    {kChangeParameters,
     [](const Line& l, int32_t v) { return ActorByVariable(l, v) || OperandByVariable(l, 4, v); }},
    {kActorOnly, [](const Line& l, int32_t v) { return ActorByVariable(l, v); }},
    {kBattle, [](const Line& l, int32_t v) { return OperandByVariable(l, 0, v); }},
    {kPlayerLocation,
     [](const Line& l, int32_t v) { return l.Param(0) == v || l.Param(1) == v || l.Param(2) == v; }},
    {kVehicleLocation,
     [](const Line& l, int32_t v) {
       // A reference counts only when P1 is nonzero. The ID may then sit in any of P2..P4.
       return l.Param(1) != 0 && (l.Param(2) == v || l.Param(3) == v || l.Param(4) == v);
     }},
    {kEventLocation,
     [](const Line& l, int32_t v) { return l.Param(1) != 0 && (l.Param(2) == v || l.Param(3) == v); }},
    {kTerrainAndEventId,
     [](const Line& l, int32_t v) {
       // P3 is tested whatever P0 holds. P1 and P2 count only when P0 is nonzero.
       return (l.Param(0) != 0 && (l.Param(1) == v || l.Param(2) == v)) || l.Param(3) == v;
     }},
    {kPictures,
     [](const Line& l, int32_t v) { return l.Param(1) != 0 && (l.Param(2) == v || l.Param(3) == v); }},
    {kMovie,
     [](const Line& l, int32_t v) { return l.Param(0) != 0 && (l.Param(1) == v || l.Param(2) == v); }},
    {kKeyInput,
     [](const Line& l, int32_t v) {
       // P0 always counts. P7 counts only when the low bytes of both P1 and P8 are nonzero.
       return l.Param(0) == v || ((l.Param(1) & 0xFF) != 0 && (l.Param(8) & 0xFF) != 0 && l.Param(7) == v);
     }},
    {kBranch,
     [](const Line& l, int32_t v) {
       // Only P0 of 1 takes part. P1 always counts, and P3 counts only when P2 is nonzero.
       return l.Param(0) == 1 && (l.Param(1) == v || (l.Param(2) != 0 && l.Param(3) == v));
     }},
    {kCallEvent,
     [](const Line& l, int32_t v) { return l.Param(0) >= 2 && (l.Param(1) == v || l.Param(2) == v); }},
};

const ReferenceRule kSwitchRules[] = {
    {kControlSwitches,
     [](const Line& l, int32_t s) {
       // A switch range refers to every ID in it, in either bound order, the same as for Control
       // Variables.
       return (l.Param(0) == 0 && l.Param(1) == s) || (l.Param(0) == 1 && InRange(s, l.Param(1), l.Param(2)));
     }},
    {kBranch, [](const Line& l, int32_t s) { return l.Param(0) == 0 && l.Param(1) == s; }},
};

// The first rule whose codes contain the line's code decides the answer alone. A code that no rule
// lists never matches.
bool Refers(std::span<const ReferenceRule> rules, const Line& line, int32_t id) {
  for (const ReferenceRule& rule : rules)
    if (std::find(rule.codes.begin(), rule.codes.end(), line.code) != rule.codes.end())
      return rule.refersTo(line, id);
  return false;
}

bool LineMatches(const SearchQuery& query, const Line& line) {
  return query.keyword == SearchKeyword::Variable ? LineRefersToVariable(line, query.id)
                                                  : LineRefersToSwitch(line, query.id);
}

// Every matching line counts once. A page with three lines that refer to the ID therefore produces
// three identical result lines.
int CountMatches(const SearchQuery& query, const TLcfEventScriptList& script) {
  int n = 0;
  for (const Line& line : script) n += LineMatches(query, line) ? 1 : 0;
  return n;
}

// Only the 26 ASCII capitals are folded. Every other byte, including high bytes, is compared
// unchanged.
char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "%3d": right-aligned in three places.
ByteString Width3(int32_t value) {
  // Only short values are padded: 7 gives "  7" and -5 gives " -5". 1234 stays "1234" without
  // being cut.
  ByteString digits = std::to_string(value);
  return digits.size() < 3 ? ByteString(3 - digits.size(), ' ') + digits : digits;
}

ByteString CoordinatesLine(const TLcfEventItem& event) {
  return "Coordinates: (" + Width3(event.x) + ", " + Width3(event.y) + ")";
}

}  // namespace

std::span<const ReferenceRule> VariableReferenceRules() {
  return kVariableRules;
}

std::span<const ReferenceRule> SwitchReferenceRules() {
  return kSwitchRules;
}

bool LineRefersToVariable(const TLcfEventScriptLine& line, int32_t variableId) {
  return Refers(kVariableRules, line, variableId);
}

bool LineRefersToSwitch(const TLcfEventScriptLine& line, int32_t switchId) {
  return Refers(kSwitchRules, line, switchId);
}

// Sizes are compared first, so names of different byte lengths never match.
bool SameEventName(std::string_view a, std::string_view b, CodePage codePage) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // A lead byte and the byte after it are compared exactly and skipped together. This keeps a
    // trail byte that happens to look like a letter from being case-folded. A lead byte in the
    // last position falls through to the single-byte comparison.
    if (IsLeadByte(static_cast<uint8_t>(a[i]), codePage) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

void SearchMap(const SearchQuery& query, const TLcfMap& map, std::string_view mapName,
               std::vector<ByteString>& lines) {
  // The "Map Name: " prefix depends only on the query's range. The mapName argument only fills it
  // in.
  const bool allMaps = query.range == SearchRange::AllMaps;
  const ByteString mapPrefix = allMaps ? "Map Name: " + ByteString(mapName) + " " : ByteString();
  for (const TLcfEventItem& event : map.events) {
    // The event-name search gives one coordinates line per event whose name matches, and does not
    // look at pages.
    if (query.keyword == SearchKeyword::EventName) {
      if (SameEventName(event.name, query.eventName, query.codePage))
        lines.push_back(mapPrefix + CoordinatesLine(event));
      continue;
    }
    const ByteString eventName = allMaps ? FormatIdLabel(event.Id(), event.name) : event.name;
    // Page numbers count from 1 by position in the page catalog.
    int pageNumber = 0;
    for (const TLcfEventPageItem& page : event.pages) {
      ++pageNumber;
      int matches = CountMatches(query, page.script);
      for (int i = 0; i < matches; ++i)
        lines.push_back(mapPrefix + "Event Name: " + eventName + " Page: " + std::to_string(pageNumber));
    }
  }
}

void SearchCommonEvents(const SearchQuery& query, const TLcfCommonEvent& commonEvents,
                        std::vector<ByteString>& lines) {
  // Common events have no coordinates, so the event-name search adds nothing here.
  if (query.keyword == SearchKeyword::EventName) return;
  for (const TLcfCommonEventItem& common : commonEvents) {
    int matches = CountMatches(query, common.script);
    for (int i = 0; i < matches; ++i)
      lines.push_back("Common Event Name: " + FormatIdLabel(common.Id(), common.name));
  }
}

namespace {

// Reads the map of a node as the editor last left it and searches it.
void SearchNode(const SearchQuery& query, const SearchSources& sources, const TLcfMapTreeItem& node,
                std::string_view mapName, SearchResult& result) {
  // A node marked modified is read from the work folder, and any other from the project folder.
  // Both reads use the node's ID for the file.
  const bool fromWork = node.modified;
  const std::filesystem::path& folder = fromWork ? sources.workFolder : sources.projectFolder;
  TLcfMap map;
  std::string problem =
      fromWork ? map.LoadFromWork(folder, node.Id()) : map.LoadFromProject(folder, node.Id());
  // The error_code form keeps the existence check from throwing. A load problem is reported only
  // when the map file exists, so a missing map adds no problem line.
  std::error_code ec;
  if (!problem.empty() && std::filesystem::exists(folder / MapUnitFileName(node.Id()), ec))
    result.problems.push_back(MapUnitFileName(node.Id()) + ": " + problem);
  // The map is searched even after a load problem.
  SearchMap(query, map, mapName, result.lines);
}

}  // namespace

SearchResult RunEventSearch(const SearchQuery& query, const SearchSources& sources) {
  SearchResult result;
  // Map searching is skipped for the common-events range. Without a map tree it is skipped for the
  // other ranges as well.
  const bool mapPart = query.range != SearchRange::CommonEvents;
  if (mapPart && sources.mapTree) {
    // The selected-map search uses the tree's active item only if it is a map, and passes an empty
    // name.
    if (query.range == SearchRange::SelectedMap) {
      const TLcfMapTreeItem* active = sources.mapTree->ActiveItem();
      if (active && active->IsMap()) SearchNode(query, sources, *active, {}, result);
    } else {
      for (const TLcfMapTreeItem& node : *sources.mapTree)
        if (node.IsMap()) SearchNode(query, sources, node, node.name, result);
    }
  }
  // Common events are searched for both the common-events range and the all-maps range.
  if (query.range != SearchRange::SelectedMap && sources.commonEvents)
    SearchCommonEvents(query, *sources.commonEvents, result.lines);
  // The not-found text is added only to a result with no lines at all.
  if (result.lines.empty()) result.lines.emplace_back(kSearchNotFound);
  return result;
}

}  // namespace tessaly
