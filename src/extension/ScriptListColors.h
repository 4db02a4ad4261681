// The script list's colours: the command colour theme, the colour tag a list
// text carries, the dark-theme inversion, the alternating row background, how a
// tagged line is split into coloured pieces, and the plain text of copied lines.
// Pure functions; the plug-in's exports and the editor's copy command use them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel {

// Colours as the system stores them: 0x00BBGGRR.
using DeviceColor = uint32_t;

constexpr DeviceColor Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return DeviceColor(red) | DeviceColor(green) << 8 | DeviceColor(blue) << 16;
}
// A colour written RRGGBB (0x00RRGGBB) as a device colour.
constexpr DeviceColor FromRrggbb(uint32_t rrggbb) {
  return Rgb(uint8_t(rrggbb >> 16), uint8_t(rrggbb >> 8), uint8_t(rrggbb));
}

// Keeps the top byte and replaces red, green and blue by their complements.
constexpr DeviceColor InvertColor(DeviceColor color) {
  return (color & 0xFF000000u) | (~color & 0x00FFFFFFu);
}

// Whether theme colours are inverted. `forced` is the value of
// "Quillon_INVERT_COLORS" (null when unset): "1"/"on"/"yes"/"true" force it on,
// "0"/"off"/"no"/"false" off; anything else, or no value, decides by the system
// window colour: inverted when its red, green and blue are all below 104.
bool ShouldInvertColors(const char* forced, DeviceColor windowColor);

// The built-in contents of "colortheme.ini" as (command name, RRGGBB).
const std::vector<std::pair<std::string_view, uint32_t>>& BuiltInTheme();

// The colour of each command name of the built-in table (129 names; every one
// keeps its own entry). Other names are drawn black.
class ColorTheme {
 public:
  // The built-in table.
  ColorTheme();
  // The [Color] section of an ini text. Built-in names missing from it read
  // "000000"; a value that is not six hexadecimal digits reads as black; other
  // keys are ignored.
  static ColorTheme FromIni(std::string_view iniText);

  // RRGGBB of a command name; 0 (black) for a name the theme does not hold.
  uint32_t ColorOf(std::string_view commandName) const;
  size_t Size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, uint32_t>> entries_;
};

// "@@!CLX!" and the colour as eight hexadecimal digits (00RRGGBB).
inline constexpr std::string_view kColorTagMarker = "@@!CLX!";
inline constexpr size_t kColorTagLength = 15;
std::string MakeColorTag(uint32_t rrggbb);

struct TaggedText {
  std::string_view text;  // without the tag
  uint32_t rrggbb = 0;
};
// Splits a tagged list text. Text of 15 characters or less, without the marker
// in its last 15, or with a colour that is not hexadecimal has no tag.
std::optional<TaggedText> SplitColorTag(std::string_view text);
// The text without its tag (unchanged when it has none).
std::string_view StripColorTag(std::string_view text);

// The background of script list line `lineIndex`: the list's own colour unless
// it is the system window colour; then white on even and (228, 235, 242) on
// odd lines, both inverted when `invert` is set.
DeviceColor ScriptListBackground(int32_t lineIndex, DeviceColor listColor, DeviceColor windowColor,
                                 bool invert);

// One piece of a drawn line: text[start, start + length) in `color`, drawn
// with a transparent background when `transparent` is set. Pieces are drawn in
// order, later ones over earlier ones.
struct TextPiece {
  size_t start = 0;
  size_t length = 0;
  DeviceColor color = 0;
  bool transparent = false;
};

struct DrawnLine {
  std::string text;  // what is drawn, without the tag
  std::vector<TextPiece> pieces;
};

struct LineColors {
  DeviceColor windowText = 0;
  DeviceColor highlight = 0;
  DeviceColor highlightText = 0;
};

// How the script list draws one list text on background `background`.
// `commandColor` is the (already filtered) colour of a tagged line; untagged
// text is drawn unchanged in the window text colour. The command part starts
// at the first "@>" (else the first " :"); on a selected line (background equal
// to the highlight colour) everything is drawn in the highlight text colour.
DrawnLine LayOutScriptLine(std::string_view untaggedText, std::optional<DeviceColor> commandColor,
                           DeviceColor background, const LineColors& colors);

// The text copied next to the clipboard lines: each list text without its tag,
// the first line's leading spaces removed from every line, joined by CR LF.
std::string CopyAsText(const std::vector<std::string>& listTexts);

}  // namespace kestrel
