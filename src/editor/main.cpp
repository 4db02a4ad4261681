// The editor program: binds the kestrel plug-in, checks the display, the
// run-time package and the archiver library, shows the splash window and runs
// the main window.
#include <QStringList>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "editor/app/Application.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/MainUnit.h"
#include "editor/app/RuntimeData.h"
#include "editor/app/SplashAbout.h"
#include "editor/app/StartupChecks.h"
#include "editor/materials/MaterialPickers.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/gui/MessageBoxPrompter.h"

namespace {

constexpr int kRefusedExitCode = 1;

// The project folder named on the command line: the first argument that is not an option.
std::optional<std::filesystem::path> ProjectFolderArgument(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].startsWith(QLatin1Char('-'))) return std::filesystem::path(arguments[i].toStdString());
  }
  return std::nullopt;
}

std::unique_ptr<tessaly::IPrompter> MakePrompter() {
  if (std::getenv("TESSALY_UNATTENDED")) return std::make_unique<tessaly::TUnattendedPrompter>();
  return std::make_unique<tessaly::MessageBoxPrompter>();
}

int Refuse(tessaly::IPrompter& prompter, std::string_view text, unsigned flags) {
  tessaly::ShowMessageBox(prompter, text, flags);
  return kRefusedExitCode;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tessaly;
  TQuillonApplication app(argc, argv);
  std::unique_ptr<IPrompter> prompter = MakePrompter();
  const std::filesystem::path editorFolder = EditorFolder();
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenCurrentUser();

  TExtensionHost host(*prompter, *store, editorFolder);
  TKestrelExtension extension;
  std::string_view refusal = extension.Start(ExtensionLibraryPath(editorFolder), host.Table());
  if (!refusal.empty()) return Refuse(*prompter, refusal, msgbox::kIconExclamation | msgbox::kOk);

  TArchiverLibrary archiver;
  const bool archiverLoaded = archiver.Load(editorFolder);
  TRuntimeData data(*store, editorFolder, *prompter);
  if (!PrimaryDisplayIsSuitable()) return Refuse(*prompter, kDisplayTooSmallText, msgbox::kOk);
  if (data.ResolveRtpFolder().empty()) return Refuse(*prompter, kRtpMissingText, msgbox::kOk);
  if (!archiverLoaded) return Refuse(*prompter, kArchiverMissingText, msgbox::kOk);

  app.SetPrompter(prompter.get());
  TFormSplash splash;
  splash.ShowForAWhile();

  int result = 0;
  {
    TExtensionLink link{extension, host};
    TFormLcfMain mainWindow(data, &link);
    InstallMaterialPickers(PickerServices::Shared(), data,
                           MapTileSetImage(mainWindow.DataBase(), mainWindow.Map()));
    mainWindow.show();
    if (auto folder = ProjectFolderArgument(QApplication::arguments())) mainWindow.OpenProjectFolder(*folder);
    // For checks of an installed editor: start, then end as a user would.
    if (std::getenv("TESSALY_QUIT_AFTER_START")) QTimer::singleShot(0, &mainWindow, &QWidget::close);
    splash.raise();  // it stays in front of the main window until its time is up
    result = QApplication::exec();
  }
  extension.HandleShutdown();
  return result;
}
