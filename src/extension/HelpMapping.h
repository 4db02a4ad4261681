#pragma once
// How the plug-in turns the editor's help requests (system help commands) into
// commands of the HTML help viewer, and the help file name the viewer opens.
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

struct HtmlHelpCall {
  uint32_t command;
  uintptr_t data;
};

HtmlHelpCall MapHelpCommand(uint32_t winHelpCommand, uintptr_t data);
// A name ending in ".hlp" (any letter case) ends in ".chm" instead.
std::string CompiledHelpFileName(std::string_view helpFile);

}  // namespace kestrel
