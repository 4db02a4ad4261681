// "Create Game Installer": packs the open project, and on request the RTP,
// into a game disk (the archive, the setup program, "Setup.ini" and the
// archiver library) in a target folder, or onto a row of floppy disks.
#pragma once

#include <QCheckBox>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/app/FormLcfBase.h"
#include "platform/DriveInfo.h"

namespace tessaly {

class TBasePathBox;
class TRuntimeData;

class TFormProjectPack : public TFormLcfBase {
  Q_OBJECT

 public:
  using Archiver = std::function<int(const std::string& commandLine)>;
  // Without an archiver the dialog loads UNLHA32.DLL from the editor folder.
  TFormProjectPack(QWidget* owner, TRuntimeData& data, DriveInfo drives = DriveInfo::FromSystem(),
                   Archiver archiver = {});

  const std::filesystem::path& TargetFolder() const { return targetFolder_; }
  void SetTargetFolder(const std::filesystem::path& folder);

  // The first floppy disk's folder, or the home folder when there is none.
  static std::filesystem::path InitialTargetFolder(const DriveInfo& drives);

 private:
  void DashBoxPathClick();
  void ButtonCreateClick();
  void CreateGameDisk();

  TRuntimeData& data_;
  DriveInfo drives_;
  Archiver archiver_;
  TBasePathBox* pathBox_;
  QCheckBox* includeRtp_;
  std::filesystem::path targetFolder_;
};

// Shows the dialog for the open project over `owner`.
void ShowProjectPack(QWidget* owner, TRuntimeData& data);

}  // namespace tessaly
