// "Game Disk Creation Path": where "Create Game Installer" writes the game
// disk. A folder tree of the file system, an edit with the chosen folder;
// a floppy disk is taken only at its root, a CD-ROM never.
#pragma once

#include <filesystem>

#include "editor/app/FormLcfBase.h"
#include "platform/DriveInfo.h"

namespace tessaly {

class IPrompter;
class TFolderPathPanel;

class TFormProjectDiskPath : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormProjectDiskPath(QWidget* owner, IPrompter& prompter, const std::filesystem::path& path,
                       DriveInfo drives);
  // The chosen folder with a trailing separator (after OK).
  const std::filesystem::path& Path() const { return path_; }

  // Whether "&OK" is enabled for the edit's text: an absolute path.
  static bool IsAcceptableText(const QString& text);

 private:
  void ButtonOkClick();

  IPrompter& prompter_;
  DriveInfo drives_;
  TFolderPathPanel* panel_;
  std::filesystem::path path_;
};

}  // namespace tessaly
