/*
 * Translates help requests through a fixed table of command pairs and rewrites the help file's
 * extension.
 */
#include "extension/HelpMapping.h"

#include <cctype>

namespace kestrel {

namespace {

struct Row {
  uint32_t winHelp;
  uint32_t htmlHelp;
  bool keepsData;
};

// Context and context pop-up, quit, index, finder, key.
constexpr Row kRows[] = {
    {1, 15, true}, {8, 15, true}, {2, 18, false}, {3, 1, false}, {11, 0, true}, {257, 2, true},
};

bool EndsWithHlp(std::string_view name) {
  constexpr std::string_view kHlp = ".hlp";
  if (name.size() < kHlp.size()) return false;
  const std::string_view tail = name.substr(name.size() - kHlp.size());
  for (size_t i = 0; i < kHlp.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != kHlp[i]) return false;
  }
  return true;
}

}  // namespace

HtmlHelpCall MapHelpCommand(uint32_t winHelpCommand, uintptr_t data) {
  for (const Row& row : kRows) {
    // E.g. command 257 with data d gives command 2 with d; command 2 gives 18 with data 0.
    if (row.winHelp == winHelpCommand) return {row.htmlHelp, row.keepsData ? data : 0};
  }
  // An unknown command becomes command 0 with no data.
  return {0, 0};
}

std::string CompiledHelpFileName(std::string_view helpFile) {
  std::string name(helpFile);
  // E.g. "Guide.HLP" becomes "Guide.chm"; only the last four characters change.
  if (EndsWithHlp(name)) name.replace(name.size() - 4, 4, ".chm");
  return name;
}

}  // namespace kestrel
