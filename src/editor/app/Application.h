// The editor's error handler: an error that a command raises is shown in an
// error box and the editor goes on; running out of memory ends the editor.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <string_view>

#include "core/services/Prompter.h"

namespace tessaly {

inline constexpr std::string_view kOutOfMemoryText = "Insufficient memory";

// Shows the error `error` (the current exception) as the error handler does.
// Out of memory shows "Insufficient memory" and ends the process.
void HandleException(IPrompter& prompter, const std::exception_ptr& error);

// Runs `work`; an error it raises goes to HandleException.
void RunReportingErrors(IPrompter& prompter, const std::function<void()>& work);

// Answers every question with its default button and writes it to the error
// output: for runs without anyone at the screen (TESSALY_UNATTENDED set).
class TUnattendedPrompter : public IPrompter {
 public:
  int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
};

// The application object: errors that escape an event handler reach HandleException.
class TQuillonApplication : public QApplication {
  Q_OBJECT

 public:
  TQuillonApplication(int& argc, char** argv);
  void SetPrompter(IPrompter* prompter) { prompter_ = prompter; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  IPrompter* prompter_ = nullptr;
};

}  // namespace tessaly
