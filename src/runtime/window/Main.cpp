// HEARTH.exe: the game runtime stand-in. Started in the game folder, with no
// words for normal play or with the editor's TestPlay and BattleTest words.
//
// Environment:
//   HEARTH_RTP_PATH    the run-time package folder (otherwise the editor's
//                      settings name it: "RuntimePackagePath", or "RTP" beside
//                      the editor's "ApplicationPath")
//   HEARTH_SCREENSHOT  a PNG file: the window saves its picture there after
//                      half a second and closes; errors go to stderr only
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <filesystem>

#include "core/project/FileVersion.h"
#include "platform/SettingsStore.h"
#include "runtime/game/GameSession.h"
#include "runtime/window/GameWindow.h"
#include "runtime/window/HarrierLibrary.h"

TESSALY_EMBED_FILE_VERSION(TESSALY_VERSION_MAJOR, TESSALY_VERSION_MINOR, TESSALY_VERSION_PATCH,
                           TESSALY_VERSION_TWEAK);

namespace {

using namespace tessaly;
using namespace tessaly::runtime;

constexpr int kBuiltInFrameInterval = 16;
constexpr const char* kScreenshotVariable = "HEARTH_SCREENSHOT";

std::string Environment(const char* name) {
  return qEnvironmentVariable(name).toStdString();
}

std::filesystem::path FindRtpFolder() {
  RtpCandidates candidates;
  candidates.environment = Environment(kRtpEnvironmentVariable);
  if (auto store = SettingsStore::OpenCurrentUser()) {
    candidates.runtimePackagePath = store->ReadString("RuntimePackagePath").value_or("");
    candidates.applicationPath = store->ReadString("ApplicationPath").value_or("");
  }
  return ResolveRuntimeRtpFolder(candidates);
}

int ReportError(const std::string& message, bool unattended) {
  std::fprintf(stderr, "HEARTH: %s\n", message.c_str());
  if (!unattended) QMessageBox::critical(nullptr, QStringLiteral("HEARTH"), QString::fromStdString(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("HEARTH"));
  const QString screenshot = qEnvironmentVariable(kScreenshotVariable);
  const bool unattended = !screenshot.isEmpty();

  std::vector<std::string> words;
  for (const QString& argument : application.arguments().mid(1)) words.push_back(argument.toStdString());

  std::unique_ptr<TGameSession> session;
  RuntimeOptions options;
  try {
    options = ParseRuntimeCommandLine(words);
    const std::filesystem::path folder = ChooseProjectFolder(
        std::filesystem::current_path(), QApplication::applicationDirPath().toStdString());
    session = TGameSession::Start(folder, FindRtpFolder(), options);
  } catch (const std::exception& error) {
    return ReportError(error.what(), unattended);
  }

  const HarrierLibrary harrier(QApplication::applicationDirPath());
  if (!harrier.Loaded()) std::fprintf(stderr, "HEARTH: harrier.dll is missing; using built-in settings.\n");
  GameWindow window(*session, harrier.FrameInterval(kBuiltInFrameInterval), screenshot);
  window.setWindowTitle(QString::fromStdString(session->Project().Title()));
  if (options.fullScreen) {
    window.showFullScreen();
  } else {
    window.show();
  }
  return application.exec();
}
