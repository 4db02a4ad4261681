// Starting other programs: an explicit program, an argument list and a working
// folder; no shell and no search of PATH is involved.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QProcess;

namespace tessaly {

struct ProcessLaunch {
  std::filesystem::path program;  // a relative path counts from the current folder
  std::vector<std::string> arguments;
  std::filesystem::path workingFolder;  // required
};

class ProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A child process that the caller watches until it ends. Destroying the object
// while the child still runs ends the child.
class ChildProcess {
 public:
  ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Throws ProcessError when the program cannot be started.
  void Start(const ProcessLaunch& launch);
  // Whether the child has ended; never waits.
  bool HasEnded();
  // Waits at most `milliseconds` (-1: as long as it takes); true once ended.
  bool WaitForEnd(int milliseconds);
  // The exit code after a normal end; nothing while running or after a crash.
  std::optional<int> ExitCode() const;
  void Kill();

 private:
  std::unique_ptr<QProcess> process_;
};

// Starts a program that lives on independently of the editor. Throws
// ProcessError when it cannot be started.
void StartDetached(const ProcessLaunch& launch);

}  // namespace tessaly
