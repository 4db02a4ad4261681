/*
 * The Create Game Installer dialog collects a target folder and the RTP option. On Create it hides
 * itself, builds a GameDiskRequest from the runtime data and passes it, with an
 * EditorGameDiskHost, to the core CreateGameDisk. The archiver is the injected function, or one
 * bound to a library loaded from the editor folder. The dialog's result stays Rejected unless the
 * game disk is created, and the RTP checkbox is saved to the settings each time Create is pressed.
 */
#include "editor/app/ProjPack.h"

#include <QDir>
#include <QLabel>
#include <QProgressDialog>
#include <QVBoxLayout>

#include "core/project/GameDisk.h"
#include "editor/app/Application.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProjDiskPath.h"
#include "editor/app/RuntimeData.h"
#include "platform/Paths.h"
#include "setup/install/ArchiverLibrary.h"
#include "setup/install/GameDiskHost.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Copies with a progress window whose Cancel aborts the copy.
class EditorGameDiskHost : public PlatformGameDiskHost {
 public:
  EditorGameDiskHost(QWidget* owner, Archiver archiver, fs::path workRoot, DriveInfo drives)
      : PlatformGameDiskHost(std::move(archiver), std::move(workRoot), std::move(drives)), owner_(owner) {}

  // Progress is scaled to 0..1000: done 250 of total 1000 gives 250, and a total of 0 shows the
  // bar full. The callback returns false once Cancel has been pressed.
  bool CopyFiles(const std::vector<CopyPair>& pairs) override {
    QProgressDialog progress(QStringLiteral("Copying the game disk files..."), QStringLiteral("Cancel"), 0,
                             1000, owner_);
    progress.setObjectName(QStringLiteral("CopyProgress"));
    // The progress window blocks only its owner, and it appears only for copies that take longer
    // than 300 ms.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    return CopyFileList(pairs, [&](uint64_t done, uint64_t total) {
      progress.setValue(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
      return !progress.wasCanceled();
    });
  }

 private:
  QWidget* owner_;
};

}  // namespace

TFormProjectPack::TFormProjectPack(QWidget* owner, TRuntimeData& data, DriveInfo drives, Archiver archiver)
    : TFormLcfBase(owner), data_(data), drives_(std::move(drives)), archiver_(std::move(archiver)) {
  setObjectName(QStringLiteral("FormProjectPack"));
  setWindowTitle(QStringLiteral("Create Game Installer"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Compress game data and make a setup disk.")));
  pathBox_ = new TBasePathBox;
  pathBox_->setObjectName(QStringLiteral("DashBoxPath"));
  layout->addWidget(GroupBoxWith(QStringLiteral("Game Installer Path"), pathBox_));
  includeRtp_ = new QCheckBox(QStringLiteral("Include Runtime Package in Game Disk"));
  includeRtp_->setObjectName(QStringLiteral("CheckBoxIncludeRtp"));
  layout->addWidget(GroupBoxWith(QStringLiteral("Options"), includeRtp_));
  QPushButton* create = AddOkCancelRow(this, layout, QStringLiteral("Create"));
  create->setObjectName(QStringLiteral("ButtonCreate"));

  connect(pathBox_, &QPushButton::clicked, this, &TFormProjectPack::DashBoxPathClick);
  connect(create, &QPushButton::clicked, this, &TFormProjectPack::ButtonCreateClick);

  // The target starts at the first floppy, or else at the home folder; the RTP checkbox starts
  // from the stored setting.
  SetTargetFolder(InitialTargetFolder(drives_));
  includeRtp_->setChecked(data_.Settings().Read(setting::kIncludeRtpOption));
}

fs::path TFormProjectPack::InitialTargetFolder(const DriveInfo& drives) {
  std::vector<fs::path> floppies = drives.FloppyMountPoints();
  if (!floppies.empty()) return AddTrailingDelimiter(floppies.front());
  return AddTrailingDelimiter(PathFromText(QDir::homePath()));
}

void TFormProjectPack::SetTargetFolder(const fs::path& folder) {
  // The folder is stored with a trailing separator, so the path box, IsFloppy and the request all
  // get the same form.
  targetFolder_ = AddTrailingDelimiter(folder);
  pathBox_->SetFolder(targetFolder_);
}

void TFormProjectPack::DashBoxPathClick() {
  TFormProjectDiskPath dialog(this, data_.Prompter(), targetFolder_, drives_);
  CenterOverOwner(&dialog);
  // Only an accepted path dialog changes the target.
  if (dialog.exec() == QDialog::Accepted) SetTargetFolder(dialog.Path());
}

void TFormProjectPack::ButtonCreateClick() {
  // The result is preset to Rejected; only a successful CreateGameDisk sets Accepted, and done()
  // closes the dialog with whichever one is set.
  setResult(QDialog::Rejected);
  data_.Settings().Write(setting::kIncludeRtpOption, includeRtp_->isChecked());
  // The dialog is hidden before the work starts, so the copy progress shows over the owner.
  hide();
  RunReportingErrors(data_.Prompter(), [this] { CreateGameDisk(); });
  done(result());
}

void TFormProjectPack::CreateGameDisk() {
  // The library is declared at function scope because the fallback archiver captures it by
  // reference, and the host uses that archiver until this function returns.
  ArchiverLibrary library;
  Archiver archiver = archiver_;
  if (!archiver) {
    // A library without its entry fails every call, so the run ends interrupted.
    library.Load(data_.EditorFolder() / kArchiverLibraryName);
    archiver = [&library](const std::string& line) { return library.Run(line); };
  }
  // The work folder is made under the parent of the scratch folder, not inside it.
  const fs::path workRoot = data_.TempFolder().parent_path();
  // The dialog is hidden while it works; the copy progress shows over its owner.
  EditorGameDiskHost host(parentWidget(), archiver, workRoot, drives_);
  GameDiskRequest request;
  request.projectFolder = data_.ProjectFolder();
  // An unchecked box gives an empty RTP path, and so does a missing RTP.
  request.rtpFolder = includeRtp_->isChecked() ? data_.ResolveRtpFolder() : fs::path();
  request.editorFolder = data_.EditorFolder();
  request.targetFolder = targetFolder_;
  request.workFolder = workRoot / kGameDiskFolderName;
  request.targetIsFloppy = drives_.IsFloppy(targetFolder_);
  request.caption = std::string(kApplicationTitle);
  TWaitCursor wait;
  if (tessaly::CreateGameDisk(request, host, data_.Prompter())) setResult(QDialog::Accepted);
}

// This uses the system's drive list and the default archiver; the dialog's result is not used.
void ShowProjectPack(QWidget* owner, TRuntimeData& data) {
  TFormProjectPack dialog(owner, data);
  CenterOverOwner(&dialog);
  dialog.exec();
}

}  // namespace tessaly
