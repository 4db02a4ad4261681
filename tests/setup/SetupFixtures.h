// Small projects, run-time packages and editor folders for the installer tests,
// and a way to run outside tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace tessaly::test {

// Writes `text` to `path`, creating its folder.
void WriteText(const std::filesystem::path& path, const std::string& text);
std::string ReadText(const std::filesystem::path& path);
// `size` bytes of a fixed pseudo-random pattern.
std::string PatternBytes(size_t size, uint32_t seed = 7);

// A small game: HEARTH.exe, the data files, two maps, a CharSet picture that
// replaces the RTP's, a picture of its own and a CRLF HEARTH.ini with a title.
std::filesystem::path MakeSmallProject(const std::filesystem::path& folder,
                                       const std::string& title = "Crystal Valley");
// A small RTP: CharSet with the picture the project replaces and one more, Music with a tune.
std::filesystem::path MakeSmallRtp(const std::filesystem::path& folder);
// An editor folder with the real archiver library and stand-ins for the setup program.
std::filesystem::path MakeEditorFolder(const std::filesystem::path& folder);

// Every regular file below `folder`, by relative path, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder);

// Runs a program with arguments (no shell); the exit code, -1 when it could not start.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder = {});
bool HaveProgram(const std::string& name);

}  // namespace tessaly::test
