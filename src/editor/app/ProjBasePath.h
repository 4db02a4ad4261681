// The "Project Base Path" dialog: a folder tree of the file system and an edit
// with the chosen folder.
#pragma once

#include <filesystem>
#include <optional>

#include "editor/app/FormLcfBase.h"
#include "platform/DriveInfo.h"

namespace tessaly {

class IPrompter;
class TFolderPathPanel;

inline constexpr std::string_view kPathCannotBeSetText = "The specified path cannot be set.";
inline constexpr std::string_view kDeviceNotPreparedText = "Device is not prepared.";
inline constexpr std::string_view kAskCreateFolderText =
    "The folder does not exist. Would you like to create it?";
inline constexpr std::string_view kUnableToCreateFolderText = "Unable to create folder.";

class TFormProjectBasePath : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormProjectBasePath(QWidget* owner, IPrompter& prompter, const std::filesystem::path& folder,
                       DriveInfo drives = DriveInfo::FromSystem());
  // The chosen folder with a trailing separator (after OK).
  const std::filesystem::path& Folder() const { return folder_; }

  // Whether the edit's text names a folder that OK may take.
  static bool IsAcceptableText(const QString& text);

 private:
  void ButtonOkClick();

  IPrompter& prompter_;
  DriveInfo drives_;
  TFolderPathPanel* panel_;
  std::filesystem::path folder_;
};

}  // namespace tessaly
