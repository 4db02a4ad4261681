/*
 * Runs the "New Project" dialog. It proposes a folder name from ProposeProjectFolderName, the
 * title "Untitled" and the current base folder. The base-folder button opens the Project Base Path
 * dialog, and OK only creates the empty project folder before accepting.
 */
#include "editor/app/ProjNew.h"

#include <QVBoxLayout>

#include "core/project/ProjectFiles.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProjBasePath.h"

namespace tessaly {

namespace fs = std::filesystem;

std::optional<fs::path> AskProjectBasePath(QWidget* owner, TRuntimeData& data, const fs::path& current) {
  TFormProjectBasePath dialog(owner, data.Prompter(), current);
  CenterOverOwner(&dialog);
  // A cancelled dialog yields nullopt, so the caller keeps the current base folder.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Folder();
}

TFormProjectNew::TFormProjectNew(QWidget* owner, TRuntimeData& data) : TFormLcfBase(owner), data_(data) {
  setObjectName(QStringLiteral("FormProjectNew"));
  setWindowTitle(QStringLiteral("New Project"));
  auto* layout = new QVBoxLayout(this);
  edit_folder_ = NamedEdit(QStringLiteral("EditFolderName"), 40);
  edit_title_ = NamedTextEdit(QStringLiteral("EditGameTitle"), 40, CodePage::Cp932);
  base_path_ = new TBasePathBox;
  layout->addWidget(GroupBoxWith(QStringLiteral("Folder Name"), edit_folder_));
  layout->addWidget(GroupBoxWith(QStringLiteral("Game Title"), edit_title_));
  layout->addWidget(GroupBoxWith(QStringLiteral("Project Base Path"), base_path_));
  QPushButton* ok = AddOkCancelRow(this, layout);
  setMinimumWidth(320);

  const fs::path base = data_.ProjectBasePath();
  edit_folder_->setText(QString::fromStdString(ProposeProjectFolderName(base)));
  edit_title_->setText(QStringLiteral("Untitled"));
  base_path_->SetFolder(base);

  connect(base_path_, &QPushButton::clicked, this, &TFormProjectNew::DashBoxBasePathClick);
  connect(ok, &QPushButton::clicked, this, &TFormProjectNew::ButtonOkClick);
}

void TFormProjectNew::DashBoxBasePathClick() {
  if (auto chosen = AskProjectBasePath(this, data_, data_.ProjectBasePath())) {
    // The chosen base is stored in the runtime data at once, before OK, and the box shows the
    // value read back from there.
    data_.SetProjectBasePath(*chosen);
    base_path_->SetFolder(data_.ProjectBasePath());
  }
}

void TFormProjectNew::ButtonOkClick() {
  const std::string name = FolderName();
  if (HasInvalidFolderNameChars(name)) {
    ErrorBox(data_.Prompter(), kInvalidFolderCharsText);
    return;
  }
  const fs::path base = data_.ProjectBasePath();
  std::error_code ec;
  // create_directory returns false for a folder that already exists, so an existing folder of that
  // name gets the same error as a failed creation. A name that is not a single folder name is
  // never created.
  bool created = IsSingleFolderName(name) && fs::create_directory(base / name, ec) && !ec;
  if (!created) {
    ErrorBox(data_.Prompter(), kFolderNotCreatedText);
    return;
  }
  data_.SetProjectBasePath(base);
  accept();
}

}  // namespace tessaly
