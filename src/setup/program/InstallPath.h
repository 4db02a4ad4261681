// "Installation Path": a folder tree and an edit with the folder the game
// goes into. Floppy disks and CD-ROMs are refused; a missing folder is made
// on request.
#pragma once

#include <QDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>

#include "core/services/Prompter.h"
#include "platform/DriveInfo.h"

namespace tessaly {

inline constexpr std::string_view kCannotSetPathText = "Cannot be set to specified path.";
inline constexpr std::string_view kDeviceNotReadyText = "Device is not ready.";
inline constexpr std::string_view kAskCreateNewFolderText =
    "The Folder does not exist. Would you like to create a new folder?";
inline constexpr std::string_view kCannotCreateFolderText = "Unable to create folder.";

class TFormInstallPath : public QDialog {
  Q_OBJECT

 public:
  TFormInstallPath(QWidget* owner, IPrompter& prompter, const std::filesystem::path& folder,
                   DriveInfo drives);
  // The chosen folder with a trailing separator (after OK).
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  void TreeSelectionChanged();
  void EditChanged();
  void ButtonOkClick();
  void Refuse(std::string_view text);

  IPrompter& prompter_;
  DriveInfo drives_;
  QFileSystemModel* model_;
  QTreeView* tree_;
  QLineEdit* edit_;
  QPushButton* ok_;
  std::filesystem::path folder_;
};

}  // namespace tessaly
