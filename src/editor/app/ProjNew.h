// The "New Project" dialog: folder name, game title and base folder; OK makes
// the (empty) project folder.
#pragma once

#include <QLineEdit>
#include <string_view>

#include "editor/app/DialogParts.h"
#include "editor/app/FormLcfBase.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

inline constexpr std::string_view kInvalidFolderCharsText = "Folder contains invalid characters.";
inline constexpr std::string_view kFolderNotCreatedText = "Project folder could not be created.";

// Asks for another base folder starting at `current`; the chosen one, or nothing.
std::optional<std::filesystem::path> AskProjectBasePath(QWidget* owner, TRuntimeData& data,
                                                        const std::filesystem::path& current);

class TFormProjectNew : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormProjectNew(QWidget* owner, TRuntimeData& data);
  std::string FolderName() const { return edit_folder_->text().toStdString(); }
  QString GameTitle() const { return edit_title_->text(); }

 private:
  void DashBoxBasePathClick();
  void ButtonOkClick();

  TRuntimeData& data_;
  QLineEdit* edit_folder_;
  QLineEdit* edit_title_;
  TBasePathBox* base_path_;
};

}  // namespace tessaly
