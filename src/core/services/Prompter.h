// Questions and messages to the user. Core asks through this interface; the
// platform layer shows real message boxes, tests answer with ScriptedPrompter.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Message box flags and answers, with the numeric values of the Windows API so
// that stored and exchanged values keep their meaning.
namespace msgbox {
inline constexpr unsigned kOk = 0x0;
inline constexpr unsigned kOkCancel = 0x1;
inline constexpr unsigned kAbortRetryIgnore = 0x2;
inline constexpr unsigned kYesNoCancel = 0x3;
inline constexpr unsigned kYesNo = 0x4;
inline constexpr unsigned kRetryCancel = 0x5;
inline constexpr unsigned kButtonsMask = 0xF;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconExclamation = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
inline constexpr unsigned kIconMask = 0xF0;
inline constexpr unsigned kDefaultButton2 = 0x100;
inline constexpr unsigned kDefaultButton3 = 0x200;
inline constexpr unsigned kDefaultButtonMask = 0xF00;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace msgbox

class IPrompter {
 public:
  virtual ~IPrompter() = default;
  // Shows `text` (UTF-8; "\r" and "\n" break lines) with `caption` and the flags
  // above; returns the answer's kId… value.
  virtual int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) = 0;
};

// Answers from a script, in order, and records every question; with the script
// used up it answers the default button. For tests and non-interactive tools.
class ScriptedPrompter : public IPrompter {
 public:
  struct Question {
    std::string text;
    std::string caption;
    unsigned flags;
  };
  explicit ScriptedPrompter(std::deque<int> answers = {}) : answers_(std::move(answers)) {}
  void Answer(int id) { answers_.push_back(id); }
  int ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) override;
  const std::vector<Question>& Asked() const { return asked_; }

 private:
  std::deque<int> answers_;
  std::vector<Question> asked_;
};

// The answer a message box gives when its default button is pressed.
int DefaultAnswer(unsigned flags);

}  // namespace tessaly
