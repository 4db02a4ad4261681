/*
 * Runs the "Game Disk Creation Path" dialog. The folder-path panel gives the chosen folder, OK is
 * enabled for any absolute path, and ButtonOkClick checks the drive before storing path_ and
 * accepting. path_ starts as the path passed in, so after a cancel Path() returns that path
 * unchanged.
 */
#include "editor/app/ProjDiskPath.h"

#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/FolderPathPanel.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProjBasePath.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

TFormProjectDiskPath::TFormProjectDiskPath(QWidget* owner, IPrompter& prompter, const fs::path& path,
                                           DriveInfo drives)
    : TFormLcfBase(owner), prompter_(prompter), drives_(std::move(drives)), path_(path) {
  setObjectName(QStringLiteral("FormProjectDiskPath"));
  setWindowTitle(QStringLiteral("Game Disk Creation Path"));
  auto* layout = new QVBoxLayout(this);
  panel_ = new TFolderPathPanel(this, layout, path, {QStringLiteral("FolderView"), true, &IsAcceptableText});
  connect(panel_->OkButton(), &QPushButton::clicked, this, &TFormProjectDiskPath::ButtonOkClick);
}

bool TFormProjectDiskPath::IsAcceptableText(const QString& text) {
  // The folder need not exist here; whether it exists is dealt with after OK by
  // ConfirmOrCreateFolder.
  return text.size() >= 1 && QDir::isAbsolutePath(text);
}

void TFormProjectDiskPath::ButtonOkClick() {
  const fs::path chosen = panel_->ChosenFolder();
  if (drives_.IsFloppy(chosen)) {
    const MountEntry* mount = drives_.MountOf(chosen);
    // A floppy is taken only at its mount point, where zero components lie below it;
    // "/mnt/floppy/sub" has one and is refused. A floppy path skips the readiness and folder
    // checks.
    if (mount && ComponentsBelow(chosen, mount->mountPoint) == 0) {
      path_ = chosen;
      accept();
    } else {
      ErrorBox(prompter_, kPathCannotBeSetText);
    }
    return;
  }
  if (drives_.TypeOf(chosen) == DriveType::kCdRom) {
    ErrorBox(prompter_, kPathCannotBeSetText);
    return;
  }
  if (!drives_.IsReady(chosen)) {
    ErrorBox(prompter_, kDeviceNotPreparedText);
    return;
  }
  if (!ConfirmOrCreateFolder(prompter_, chosen)) return;
  path_ = chosen;
  accept();
}

}  // namespace tessaly
