// The command of a test play: the project's runtime with the test-play words.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessaly {

struct TestPlayOptions {
  bool fullScreen = true;
  bool showTitle = false;
};

// "TestPlay", then "ShowTitle" or "HideTitle", then "FullScreen" or "Window".
std::vector<std::string> TestPlayArguments(const TestPlayOptions& options);
// The project's runtime program.
std::filesystem::path TestPlayProgram(const std::filesystem::path& projectFolder);
// The whole command as one line: the quoted program path and the words, each
// after one blank (for messages and logs; the program is started with the
// argument list, not through a shell).
std::string TestPlayCommandLine(const std::filesystem::path& projectFolder, const TestPlayOptions& options);

}  // namespace tessaly
