/*
 * Runs the whole Setup program over one Qt event loop. RunSetup reads the .ini beside the
 * executable, shows the full-screen background and queues Install to run once the loop has
 * started. Install loads the archiver library, shows the first dialog (skipped when unattended),
 * stores two of the choices in the user's settings, then hands copying and archive extraction to
 * GameInstaller. Copies report to a modal progress dialog over the background. When Install
 * returns or throws, the background closes and the loop quits, so QApplication::exec returns.
 */
#include "setup/program/SetupMain.h"

#include <QApplication>
#include <QPainter>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "platform/SettingsStore.h"
#include "setup/install/ArchiverLibrary.h"
#include "setup/program/FirstDialog.h"

namespace tessaly {

namespace fs = std::filesystem;

TFormBackground::TFormBackground() {
  setObjectName(QStringLiteral("FormBackground"));
  setWindowTitle(QStringLiteral("Setup"));
  // Without a screen the geometry stays at the widget's default, so the window is not full-screen.
  setWindowFlags(Qt::FramelessWindowHint);
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
}

void TFormBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int h = height();
  // Each band is a little taller than the step between band centres, so neighbouring bands overlap
  // and leave no gap; for h = 640 the pen is 640/64+2 = 12 pixels and the centres are about 10
  // pixels apart.
  const int penWidth = h / 64 + 2;
  for (int i = 0; i < 64; ++i) {
    const int y = i * h / 63;
    painter.fillRect(0, y - penWidth / 2, width(), penWidth, QColor(4 * i, 4 * i, 2 * i + 128));
  }
}

int UnattendedPrompter::ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  // %.*s takes an explicit length because a string_view need not end in a null character; the line
  // reads "caption: text".
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  return DefaultAnswer(flags);
}

namespace {

bool CopyWithProgress(QWidget* owner, const std::vector<CopyPair>& pairs) {
  QProgressDialog progress(QStringLiteral("Copying..."), QStringLiteral("Cancel"), 0, 1000, owner);
  progress.setWindowModality(Qt::WindowModal);
  // The dialog only appears if copying lasts longer than 300 ms, so short copies do not flash a
  // window.
  progress.setMinimumDuration(300);
  return CopyFileList(pairs, [&](uint64_t done, uint64_t total) {
    // Progress is scaled to 0..1000: 300 of 1200 bytes gives 250, and an empty total counts as
    // finished. The callback returns false once Cancel has been pressed.
    progress.setValue(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
    return !progress.wasCanceled();
  });
}

void Install(const SetupDisk& disk, const fs::path& setupFolder, TFormBackground& background,
             IPrompter& prompter, bool unattended, const UnplacerBytes& unplacer) {
  auto error = [&](std::string_view text) {
    prompter.ShowMessageBox(text, kSetupCaption, msgbox::kIconError);
  };
  // Declared before the installer, so it outlives the installer's lambda, which captures it by
  // reference.
  ArchiverLibrary archiver;
  switch (archiver.Load(setupFolder / kArchiverLibraryName)) {
    case ArchiverLibrary::LoadResult::kNotLoadable:
      return error(kArchiverNotLoadableText);
    case ArchiverLibrary::LoadResult::kNoEntry:
      return error(kArchiverInvalidText);
    case ArchiverLibrary::LoadResult::kLoaded:
      break;
  }
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenCurrentUser();
  EditorSettings settings(*store, "");
  TFormFirstDialog first(disk, settings, prompter, DriveInfo::FromSystem());
  // Unattended runs never open the dialog and take whatever choice it holds as built.
  if (!unattended && first.exec() != QDialog::Accepted) return;
  const InstallChoice choice = first.Choice();
  // repaint() draws at once rather than queuing a paint, because the rest of this function runs
  // inside one event callback.
  background.repaint();
  settings.Write(setting::kRegisterProgramOption, choice.shortcut);
  settings.Write(setting::kPrepareUninstallOption, choice.removal);
  background.setEnabled(false);
  GameInstaller installer(
      disk, setupFolder, DefaultInstallPlaces(), [&](const std::string& line) { return archiver.Run(line); },
      prompter, unplacer);
  installer.copyFiles = [&](const std::vector<CopyPair>& pairs) {
    return CopyWithProgress(&background, pairs);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  installer.Install(choice);
  QApplication::restoreOverrideCursor();
}

}  // namespace

int RunSetup(IPrompter& prompter, bool unattended, const UnplacerBytes& unplacer) {
  QApplication::setApplicationName(QStringLiteral("Setup"));
  const fs::path program = QCoreApplication::applicationFilePath().toStdString();
  SetupDisk disk;
  // The settings file sits next to the program with its extension swapped: /opt/g/Setup becomes
  // /opt/g/Setup.ini. A file that is only incomplete ends Setup quietly with exit code 0.
  switch (ReadSetupIni(fs::path(program).replace_extension(".ini"), disk)) {
    case SetupIniState::kIncomplete:
      return 0;
    case SetupIniState::kUnsafe:
      prompter.ShowMessageBox(kUnsafeSetupIniText, kSetupCaption, msgbox::kIconError);
      return 1;
    case SetupIniState::kUsable:
      break;
  }
  TFormBackground background;
  background.show();
  // A zero timer runs the installation only after exec below has started the loop, with the
  // background already shown. The references it captures stay valid until exec returns.
  QTimer::singleShot(0, &background, [&] {
    try {
      Install(disk, program.parent_path(), background, prompter, unattended, unplacer);
    } catch (const std::exception& e) {
      prompter.ShowMessageBox(e.what(), kSetupCaption, msgbox::kIconError);
    }
    background.close();
    QApplication::quit();
  });
  return QApplication::exec();
}

}  // namespace tessaly
