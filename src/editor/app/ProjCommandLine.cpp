/*
 * Turns the first argument after the program name into the project base folder and the remembered
 * project folder. Anything that is not a project folder is reported.
 */
#include "editor/app/ProjCommandLine.h"

#include "core/project/ProjectFiles.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

namespace fs = std::filesystem;

bool ApplyProjectArgument(const QStringList& arguments, TRuntimeData& data) {
  if (arguments.size() < 2) return false;
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(fs::absolute(PathFromText(arguments.at(1)), ec), ec);
  // A trailing separator leaves an empty filename, so "/games/MyGame/" becomes "/games/MyGame",
  // whose name is "MyGame".
  if (!ec && folder.filename().empty()) folder = folder.parent_path();
  const std::string name = folder.filename().string();
  if (ec || name.empty() || HasInvalidFolderNameChars(name) || !IsProjectFolder(folder)) {
    std::string text(kNotAProjectText);
    text.replace(text.find("%s"), 2, arguments.at(1).toStdString());
    ErrorBox(data.Prompter(), text);
    return false;
  }
  data.SetProjectBasePath(folder.parent_path());
  data.Settings().Write(setting::kOpenedProjectFolder, name);
  return true;
}

}  // namespace tessaly
