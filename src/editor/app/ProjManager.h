// The open project: creating, opening and closing projects below the project
// base folder. The main window supplies the work as three callbacks (fill a new
// project, load, free); the manager keeps the project folder, the process's
// current folder and "OpenedProjectFolder" in step.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "editor/app/RuntimeData.h"

namespace tessaly {

inline constexpr std::string_view kProjectCreationFailedText = "Project creation failed.";

class ProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TProjectManager {
 public:
  struct Callbacks {
    // Fills the new project folder; false when something could not be made.
    std::function<bool(TProjectManager&, const std::string& title)> createContents;
    // Loads the project; false when it is not to be opened.
    std::function<bool(TProjectManager&)> load;
    std::function<void(TProjectManager&)> free;
  };

  // Writes the editor folder to "ApplicationPath".
  TProjectManager(TRuntimeData& data, Callbacks callbacks);

  bool IsOpen() const { return open_; }
  const std::string& FolderName() const { return folderName_; }
  TRuntimeData& Data() { return data_; }

  // Fills the folder `folderName` (which exists, empty) and opens it. On any
  // failure the folder is deleted and ProjectError "Project creation failed."
  // is thrown. Nothing happens while a project is open.
  void CreateProject(const std::string& folderName, const std::string& title);
  // Nothing while a project is open, for an empty name, or when the folder
  // cannot be entered. Errors of the load callback pass on; the project stays closed.
  void OpenProject(const std::string& folderName);
  void CloseProject();
  // Opens "OpenedProjectFolder"; every failure is ignored.
  void ReopenLastProject();

 private:
  void EnterBaseFolder();
  void Forget();

  TRuntimeData& data_;
  Callbacks callbacks_;
  bool open_ = false;
  std::string folderName_;
};

}  // namespace tessaly
