/*
 * Runs the "Project Base Path" dialog. The shared folder-path panel supplies the chosen folder and
 * enables OK through IsAcceptableText. ButtonOkClick checks the folder's drive before storing it
 * in folder_ and accepting. Every refusal shows an error box through the prompter and leaves the
 * dialog open.
 */
#include "editor/app/ProjBasePath.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/FolderPathPanel.h"
#include "editor/app/HelperUtils.h"

namespace tessaly {

namespace fs = std::filesystem;

TFormProjectBasePath::TFormProjectBasePath(QWidget* owner, IPrompter& prompter, const fs::path& folder,
                                           DriveInfo drives)
    : TFormLcfBase(owner), prompter_(prompter), drives_(std::move(drives)) {
  setObjectName(QStringLiteral("FormProjectBasePath"));
  setWindowTitle(QStringLiteral("Project Base Path"));
  auto* layout = new QVBoxLayout(this);
  panel_ = new TFolderPathPanel(this, layout, folder,
                                {QStringLiteral("TreeViewFolders"), false, &IsAcceptableText});
  connect(panel_->OkButton(), &QPushButton::clicked, this, &TFormProjectBasePath::ButtonOkClick);
}

bool TFormProjectBasePath::IsAcceptableText(const QString& text) {
  // The text must have at least three characters, be absolute and name an existing directory, so
  // "/a" is refused even when it exists.
  return text.size() >= 3 && QDir::isAbsolutePath(text) && QFileInfo(text).isDir();
}

void TFormProjectBasePath::ButtonOkClick() {
  const fs::path chosen = panel_->ChosenFolder();
  DriveType type = drives_.TypeOf(chosen);
  // CD-ROM and floppy drives are refused before the readiness check, so an empty floppy drive
  // reports "cannot be set" rather than "not prepared".
  if (type == DriveType::kCdRom || drives_.IsFloppy(chosen)) {
    ErrorBox(prompter_, kPathCannotBeSetText);
    return;
  }
  if (!drives_.IsReady(chosen)) {
    ErrorBox(prompter_, kDeviceNotPreparedText);
    return;
  }
  if (!ConfirmOrCreateFolder(prompter_, chosen)) return;
  folder_ = chosen;
  accept();
}

}  // namespace tessaly
