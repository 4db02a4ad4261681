// The editor program: binds the kestrel plug-in, checks the display, the
// run-time package and the archiver library, shows the splash window and runs
// the main window.
#include <cstdlib>
#include <memory>

#include "editor/app/Application.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/MainUnit.h"
#include "editor/app/ProjCommandLine.h"
#include "editor/app/RuntimeData.h"
#include "editor/app/SplashAbout.h"
#include "editor/app/StartupChecks.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/gui/MessageBoxPrompter.h"

namespace {

constexpr int kRefusedExitCode = 1;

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
  ApplyProjectArgument(QCoreApplication::arguments(), data);

  app.SetPrompter(prompter.get());
  TFormSplash splash;
  splash.ShowForAWhile();

  int result = 0;
  {
    TExtensionLink link{extension, host};
    TFormLcfMain mainWindow(data, &link);
    mainWindow.show();
    splash.raise();  // it stays in front of the main window until its time is up
    result = QApplication::exec();
  }
  extension.HandleShutdown();
  return result;
}
