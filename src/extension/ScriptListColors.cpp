/*
 * Colours the editor's event script list. A ColorTheme maps command names to colours, either built
 * in or read from the "Color" section of an ini text. Each line carries its colour as a tag at the
 * end of its text, which MakeColorTag writes and SplitColorTag and StripColorTag take off again.
 * ScriptListBackground picks the row colour, LayOutScriptLine splits a line into coloured pieces
 * around its "@>" or " :" marker, and CopyAsText turns selected list texts into plain lines.
 */
#include "extension/ScriptListColors.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace kestrel {

namespace {

bool Equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Accepts one to eight hex digits in either case, with no prefix or sign, so the value always fits
// 32 bits; "1C82FF" gives 0x1C82FF.
std::optional<uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value << 4 | uint32_t(digit);
  }
  return value;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The (key, value) pairs of one section of an ini text, in file order.
std::vector<std::pair<std::string, std::string>> IniSection(std::string_view text, std::string_view section) {
  std::vector<std::pair<std::string, std::string>> values;
  bool inSection = false;
  // Lines are trimmed, which drops a CR. Blank lines and lines starting with ';' are skipped, and
  // duplicate keys are all kept in file order.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      inSection = close != std::string_view::npos && Equal(Trim(line.substr(1, close - 1)), section);
      continue;
    }
    size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    values.emplace_back(std::string(Trim(line.substr(0, equals))),
                        std::string(Trim(line.substr(equals + 1))));
  }
  return values;
}

bool ContainsWord(std::string_view value, std::initializer_list<std::string_view> words) {
  // Compares whole values ignoring case; it is not a substring search.
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return Equal(value, word); });
}

}  // namespace

// A recognised forced word decides; any other text, or none, falls back to the window colour.
bool ShouldInvertColors(const char* forced, DeviceColor windowColor) {
  if (forced) {
    std::string_view value = Trim(forced);
    if (ContainsWord(value, {"1", "on", "yes", "true"})) return true;
    if (ContainsWord(value, {"0", "off", "no", "false"})) return false;
  }
  // Red sits in the low byte, then green, then blue. The window counts as dark only when all three
  // are below 104, so a window at 30, 30, 30 inverts and a white one does not.
  const uint8_t red = uint8_t(windowColor), green = uint8_t(windowColor >> 8),
                blue = uint8_t(windowColor >> 16);
  return red < 104 && green < 104 && blue < 104;
}

const std::vector<std::pair<std::string_view, uint32_t>>& BuiltInTheme() {
  // Built once, on the first call. The groups are flattened in order into one (name, colour) pair
  // per command, and the views point at string literals, so they stay valid.
  static const std::vector<std::pair<std::string_view, uint32_t>> theme = [] {
    const struct {
      uint32_t color;
      std::vector<std::string_view> names;
    } groups[] = {
        {0x000000, {"Unknown", "FreeLine", "ChoiceCase", "ChoiceEnd"}},
        {0x000080, {"ShowMessage", "AddLineToMessage", "ShowChoice"}},
        {0xA6A6A6, {"MessageOptions", "SelectFace"}},
        {0xFF0000, {"InputNumber", "ChangeSwitch", "ChangeVariable", "KeyInputProcessing"}},
        {0xE07000,
         {"ChangeTimer", "ChangeMoney", "ChangeItems", "ChangeParty", "ChangeEXP", "ChangeLevel",
          "ChangeStats", "ChangeSkill", "ChangeEquipment", "ChangeHP", "ChangeMP", "ChangeCondition",
          "FullRecovery", "InflictDamage", "ChangeHeroName", "ChangeHeroTitle", "ChangeClass",
          "ChangeBattleCommands", "ToggleATB"}},
        {0xB500FF,
         {"ChangeHeroGraphic", "ChangeHeroFace", "ChangeVehicleGraphic", "ChangeSystemGraphic",
          "ChangeTransition", "ShowBattleAnimationInBattle"}},
        {0x008080,
         {"ChangeSystemBGM", "ChangeSystemSE", "PlayBGM", "FadeOutBGM", "MemorizeBGM", "PlayMemorizedBGM",
          "PlaySoundEffect", "PlayMovie"}},
        {0x1C82FF, {"StartCombat",     "BattleVictory",   "BattleEscape",    "BattleDefeat",  "BattleEnd",
                    "CallShop",        "ShopTransaction", "ShopCancel",      "ShopEnd",       "CallInn",
                    "InnRest",         "InnCancel",       "InnEnd",          "EnterHeroName", "CallSaveMenu",
                    "CallMainMenu",    "GameOver",        "GoToTitleScreen", "CallLoadMenu",  "ExitGame",
                    "OpenVideoOptions"}},
        {0x800000,
         {"Teleport", "RideVehicle", "TeleportVehicle", "SetEventLocation", "SwapTwoEventLocations",
          "GetTerrainId", "GetEventId", "ShowBattleAnimation", "SetHeroOpacity", "FlashEvent", "MoveEvent",
          "WaitUntilMoved", "StopAllMovement", "DeleteEvent"}},
        {0xFF00FF,
         {"MemorizeLocation", "GoToMemorizedLocation", "ChangeTileset", "ChangePanorama",
          "ChangeEncounterRate", "ChangeSingleTile", "ChangeTeleportTarget", "EnableTeleport",
          "SetEscapeLocation", "EnableEscape", "EnableSave", "EnableMainMenu"}},
        {0x806000,
         {"EraseScreen", "ShowScreen", "SetScreenTone", "FlashScreen", "ShakeScreen", "PanScreen",
          "ToggleFullscreen"}},
        {0x800080,
         {"WeatherEffects", "ShowPicture", "MovePicture", "ErasePicture", "ChangeEnemyHP", "ChangeEnemyMP",
          "ChangeEnemyCondition", "ReviveEnemy", "EnableCombo", "ForceFlee", "EndBattle"}},
        {0xC00040, {"Wait"}},
        {0x0000FF,
         {"Fork", "ForkElseCase", "ForkEnd", "Label", "JumpToLabel", "StartLoop", "EndLoop", "BreakLoop",
          "StopEvent", "CallEvent", "ForkInBattle", "ForkInBattleElseCase", "ForkInBattleEnd",
          "CallCommonEvent"}},
        {0x008036, {"Comment", "AddLineToComment"}},
        {0xF60061, {"ChangeBackdrop"}},
    };
    std::vector<std::pair<std::string_view, uint32_t>> table;
    for (const auto& group : groups) {
      for (std::string_view name : group.names) table.emplace_back(name, group.color);
    }
    return table;
  }();
  return theme;
}

ColorTheme::ColorTheme() {
  for (const auto& [name, color] : BuiltInTheme()) entries_.emplace_back(std::string(name), color);
}

ColorTheme ColorTheme::FromIni(std::string_view iniText) {
  ColorTheme theme;
  const auto values = IniSection(iniText, "Color");
  for (auto& [name, color] : theme.entries_) color = 0;  // a missing key reads "000000"
  for (const auto& [key, value] : values) {
    // A value must be exactly six hex digits, otherwise the colour is 0. Keys match ignoring case,
    // unknown keys are ignored, and a later duplicate overrides an earlier one; "ShowMessage =
    // ff8000" sets 0xFF8000.
    const uint32_t color = value.size() == 6 ? ParseHex(value).value_or(0) : 0;
    auto found = std::find_if(theme.entries_.begin(), theme.entries_.end(),
                              [&](const auto& entry) { return Equal(entry.first, key); });
    if (found != theme.entries_.end()) found->second = color;
  }
  return theme;
}

// Matching here is exact and case-sensitive, unlike FromIni; an unknown name gives 0.
uint32_t ColorTheme::ColorOf(std::string_view commandName) const {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const auto& entry) { return entry.first == commandName; });
  return found == entries_.end() ? 0 : found->second;
}

std::string MakeColorTag(uint32_t rrggbb) {
  char digits[9];
  // Masked to 24 bits and printed as eight uppercase digits, so 0x1C82FF becomes the marker plus
  // "001C82FF"; the buffer holds the eight digits and the terminator.
  std::snprintf(digits, sizeof digits, "%08X", rrggbb & 0x00FFFFFFu);
  return std::string(kColorTagMarker) + digits;
}

std::optional<TaggedText> SplitColorTag(std::string_view text) {
  // A text no longer than the tag alone is not tagged; at least one character must come before the
  // tag.
  if (text.size() <= kColorTagLength) return std::nullopt;
  const std::string_view tag = text.substr(text.size() - kColorTagLength);
  if (tag.substr(0, kColorTagMarker.size()) != kColorTagMarker) return std::nullopt;
  const std::optional<uint32_t> color = ParseHex(tag.substr(kColorTagMarker.size()));
  if (!color) return std::nullopt;
  return TaggedText{text.substr(0, text.size() - kColorTagLength), *color & 0x00FFFFFFu};
}

std::string_view StripColorTag(std::string_view text) {
  const std::optional<TaggedText> tagged = SplitColorTag(text);
  return tagged ? tagged->text : text;
}

DeviceColor ScriptListBackground(int32_t lineIndex, DeviceColor listColor, DeviceColor windowColor,
                                 bool invert) {
  // A list given its own colour keeps it on every row; only a list coloured like the window
  // alternates. Even rows get the first colour and odd ones the second, so row 3 gets the second,
  // with InvertColor applied on top when `invert` is set.
  if (listColor != windowColor) return listColor;
  const DeviceColor color = lineIndex % 2 == 0 ? Rgb(255, 255, 255) : Rgb(228, 235, 242);
  return invert ? InvertColor(color) : color;
}

DrawnLine LayOutScriptLine(std::string_view text, std::optional<DeviceColor> commandColor,
                           DeviceColor background, const LineColors& colors) {
  DrawnLine line;
  const bool selected = background == colors.highlight;
  size_t start = text.find("@>");
  size_t markerLength = 2;
  // "@>" is preferred; " :" is searched for only when there is no "@>".
  if (start == std::string_view::npos) start = text.find(" :");
  if (!commandColor || start == std::string_view::npos) {
    line.text = std::string(text);
    line.pieces.push_back({0, line.text.size(), selected ? colors.highlightText : colors.windowText, false});
    return line;
  }

  line.text = std::string(text.substr(0, start));
  std::string_view rest = text.substr(start + 2);
  // After "@>", one following space is dropped; after " :", a single space before text becomes
  // two. Example: "Wait : 1.0s" finds " :" at 4, rest is " 1.0s", and the text becomes "Wait :
  // 1.0s".
  if (text.compare(start, 2, "@>") == 0) {
    line.text += "@>";
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  } else if (!rest.empty() && rest.front() == ' ' && rest.size() > 1 && rest[1] != ' ') {
    line.text += " :  ";
    rest.remove_prefix(1);
  } else {
    line.text += " :";
  }
  line.text += rest;

  // A selected line is a single piece in highlight text, marker included.
  if (selected) {
    line.pieces.push_back({0, line.text.size(), colors.highlightText, false});
    return line;
  }
  // Offsets refer to the rebuilt text, where the marker still starts at `start` because the prefix
  // is copied unchanged. The command colour runs from the marker to the end, and a last piece
  // redraws the marker's two characters in window text with its last field set to true.
  if (start > 0) line.pieces.push_back({0, start, colors.windowText, false});
  line.pieces.push_back({start, line.text.size() - start, *commandColor, false});
  line.pieces.push_back({start, markerLength, colors.windowText, true});
  return line;
}

std::string CopyAsText(const std::vector<std::string>& listTexts) {
  if (listTexts.empty()) return {};
  auto leadingSpaces = [](std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // A line of only spaces counts all of them, so it becomes empty when the indent covers it.
    return first == std::string_view::npos ? text.size() : first;
  };
  // The first text's indent, measured after its tag is removed, is taken off every line, and lines
  // are joined by CRLF with none at the end. Example: "  @>A", "    @>B" and " x" copy as "@>A", "
  // @>B" and "x".
  const size_t selectionIndent = leadingSpaces(StripColorTag(listTexts.front()));
  std::string copied;
  for (size_t i = 0; i < listTexts.size(); ++i) {
    std::string_view text = StripColorTag(listTexts[i]);
    // A line indented less than the first loses only its own spaces.
    text.remove_prefix(std::min(selectionIndent, leadingSpaces(text)));
    if (i > 0) copied += "\r\n";
    copied += text;
  }
  return copied;
}

}  // namespace kestrel
