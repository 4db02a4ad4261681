/*
 * Starts programs with QProcess from a ProcessLaunch. Prepare checks the launch and fills in the
 * QProcess before anything starts, so a bad launch throws ProcessError without starting anything.
 * ChildProcess owns the QProcess of a started child, and its queries treat a child that never
 * started as one that has ended.
 */
#include "platform/Process.h"

#include <QProcess>

namespace tessaly {

namespace {

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// Fills in the program (made absolute, so that PATH is never searched), the
// arguments and the working folder.
void Prepare(QProcess& process, const ProcessLaunch& launch) {
  if (launch.program.empty()) throw ProcessError("No program to start.");
  if (launch.workingFolder.empty()) throw ProcessError("No working folder for " + launch.program.string());
  // std::filesystem::absolute resolves a relative program against the current folder.
  process.setProgram(ToQString(std::filesystem::absolute(launch.program)));
  QStringList arguments;
  for (const std::string& argument : launch.arguments) arguments << QString::fromStdString(argument);
  process.setArguments(arguments);
  process.setWorkingDirectory(ToQString(launch.workingFolder));
}

ProcessError StartFailure(const ProcessLaunch& launch, const QProcess& process) {
  return ProcessError("Cannot start " + launch.program.string() + ": " + process.errorString().toStdString());
}

}  // namespace

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->kill();
    // Waits after the kill, so the QProcess is never destroyed while its child still runs.
    process_->waitForFinished(-1);
  }
}

void ChildProcess::Start(const ProcessLaunch& launch) {
  auto process = std::make_unique<QProcess>();
  Prepare(*process, launch);
  process->start();
  // Blocks until the child has started or has failed to start.
  if (!process->waitForStarted(-1)) throw StartFailure(launch, *process);
  // The object takes the process only after a successful start; when the start fails, process_ is
  // left as it was.
  process_ = std::move(process);
}

bool ChildProcess::HasEnded() {
  return WaitForEnd(0);
}

bool ChildProcess::WaitForEnd(int milliseconds) {
  if (!process_ || process_->state() == QProcess::NotRunning) return true;
  // waitForFinished returns false both on a timeout and when the child had already ended, so the
  // state is checked again.
  return process_->waitForFinished(milliseconds) || process_->state() == QProcess::NotRunning;
}

std::optional<int> ChildProcess::ExitCode() const {
  if (!process_ || process_->state() != QProcess::NotRunning ||
      process_->exitStatus() != QProcess::NormalExit) {
    return std::nullopt;
  }
  return process_->exitCode();
}

void ChildProcess::Kill() {
  if (process_) process_->kill();
}

void StartDetached(const ProcessLaunch& launch) {
  QProcess process;
  Prepare(process, launch);
  // startDetached uses the program, arguments and working folder set by Prepare. The QProcess
  // object only carries those settings and does not keep the child.
  if (!process.startDetached()) throw StartFailure(launch, process);
}

}  // namespace tessaly
