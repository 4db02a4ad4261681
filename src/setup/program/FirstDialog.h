// The first dialog of Setup: what is installed where, and the two options.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <filesystem>

#include "core/services/Prompter.h"
#include "platform/DriveInfo.h"
#include "platform/EditorSettings.h"
#include "setup/install/GameInstall.h"

namespace tessaly {

class TFormFirstDialog : public QDialog {
  Q_OBJECT

 public:
  TFormFirstDialog(const SetupDisk& disk, EditorSettings& settings, IPrompter& prompter, DriveInfo drives);
  // The choice after "Start Installation".
  InstallChoice Choice() const;
  void SetInstallFolder(const std::filesystem::path& folder);

  // "ApplicationPath", else the Games folder in the home folder; with a trailing separator.
  static std::filesystem::path InitialInstallFolder(const EditorSettings& settings);

 private:
  void DashBoxPathClick();

  IPrompter& prompter_;
  DriveInfo drives_;
  QPushButton* pathBox_;
  QCheckBox* shortcut_;
  QCheckBox* removal_;
  std::filesystem::path installFolder_;
};

}  // namespace tessaly
