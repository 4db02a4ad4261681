/*
 * Builds the test play of the project's runtime. TestPlayCommandLine joins the quoted program path
 * and the words from TestPlayArguments; the default options give the quoted path followed by
 * "TestPlay HideTitle FullScreen".
 */
#include "core/project/TestPlayCommand.h"

#include "core/project/ProjectFiles.h"

namespace tessaly {

std::vector<std::string> TestPlayArguments(const TestPlayOptions& options) {
  return {"TestPlay", options.showTitle ? "ShowTitle" : "HideTitle",
          options.fullScreen ? "FullScreen" : "Window"};
}

std::filesystem::path TestPlayProgram(const std::filesystem::path& projectFolder) {
  return projectFolder / kRuntimeFileName;
}

std::string TestPlayCommandLine(const std::filesystem::path& projectFolder, const TestPlayOptions& options) {
  std::string line = "\"" + TestPlayProgram(projectFolder).string() + "\"";
  for (const std::string& word : TestPlayArguments(options)) line += " " + word;
  return line;
}

}  // namespace tessaly
