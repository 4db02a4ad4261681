/*
 * Sends errors to one handler. HandleException rethrows a captured exception so it can sort it by
 * type. RunReportingErrors and the application's event dispatch in notify both catch everything
 * and pass it there, so an error shows a box and the editor goes on.
 */
#include "editor/app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "editor/app/HelperUtils.h"

namespace tessaly {

void HandleException(IPrompter& prompter, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    ErrorBox(prompter, kOutOfMemoryText);
    // _Exit ends the process at once without running destructors or atexit handlers.
    std::_Exit(1);
  } catch (const std::exception& e) {
    ErrorBox(prompter, e.what());
  } catch (...) {
    ErrorBox(prompter, "Unknown error");
  }
}

void RunReportingErrors(IPrompter& prompter, const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    HandleException(prompter, std::current_exception());
  }
}

int TUnattendedPrompter::ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  return DefaultAnswer(flags);
}

TQuillonApplication::TQuillonApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQuillonApplication::notify(QObject* receiver, QEvent* event) {
  // Before a prompter is set there is nowhere to show an error, so exceptions pass on uncaught.
  if (!prompter_) return QApplication::notify(receiver, event);
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(*prompter_, std::current_exception());
    return false;
  }
}

}  // namespace tessaly
