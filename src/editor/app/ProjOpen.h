// The "Open Project" dialog (the project list with rename and delete) and the
// "Change Name" dialog it opens.
#pragma once

#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <string_view>

#include "editor/app/DialogParts.h"
#include "editor/app/FormLcfBase.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

inline constexpr std::string_view kFolderNotRenamedText = "Project folder name cannot be changed.";
inline constexpr std::string_view kAskDeleteProjectText =
    "Project '%s' will be deleted.\rDeleted projects cannot be retrieved again.\rAre you sure?";

// Told the old and the new project folder path when a project gets a new name
// (the extension's OnRenameProject).
using RenameNotice = std::function<void(const std::string& oldFolder, const std::string& newFolder)>;

class TFormProjectRename : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormProjectRename(QWidget* owner, TRuntimeData& data, const std::string& folderName, RenameNotice notice);
  std::string FolderName() const { return edit_folder_->text().toStdString(); }

 private:
  void ButtonOkClick();

  TRuntimeData& data_;
  RenameNotice notice_;
  std::string oldFolderName_;
  std::string oldTitle_;
  CodePage codePage_;
  QLineEdit* edit_folder_;
  QLineEdit* edit_title_;
};

class TFormProjectOpen : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormProjectOpen(QWidget* owner, TRuntimeData& data, RenameNotice notice);
  // The chosen project's folder name (after Open).
  const std::string& FolderName() const { return chosen_; }
  // Refills the list and selects the row of `folderName` (the first row when absent).
  void FillList(const std::string& folderName = {});

 private:
  std::string SelectedFolder() const;
  void ButtonOpenClick();
  void ButtonRenameClick();
  void ButtonDeleteClick();
  void DashBoxBasePathClick();
  void FitTitleColumn();

  TRuntimeData& data_;
  RenameNotice notice_;
  QTreeWidget* list_;
  TBasePathBox* base_path_;
  std::string chosen_;
};

}  // namespace tessaly
