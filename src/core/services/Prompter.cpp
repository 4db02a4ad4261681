/*
 * Answers message boxes without a user. DefaultAnswer finds the button that a default press gives.
 * ScriptedPrompter records every question and takes its answers from a queue, falling back on
 * DefaultAnswer when the queue is empty.
 */
#include "core/services/Prompter.h"

namespace tessaly {

int DefaultAnswer(unsigned flags) {
  using namespace msgbox;
  int button = 0;
  // Example: kYesNo | kDefaultButton2 picks index 1 and answers kIdNo. A default button past the
  // end, as with kDefaultButton3 and kYesNo, falls back to the first button. kOk and unknown
  // button sets answer kIdOk.
  if ((flags & kDefaultButtonMask) == kDefaultButton2) button = 1;
  if ((flags & kDefaultButtonMask) == kDefaultButton3) button = 2;
  auto pick = [&](std::initializer_list<int> ids) {
    int i = 0;
    for (int id : ids) {
      if (i++ == button) return id;
    }
    return *ids.begin();
  };
  switch (flags & kButtonsMask) {
    case kOkCancel:
      return pick({kIdOk, kIdCancel});
    case kAbortRetryIgnore:
      return pick({kIdAbort, kIdRetry, kIdIgnore});
    case kYesNoCancel:
      return pick({kIdYes, kIdNo, kIdCancel});
    case kYesNo:
      return pick({kIdYes, kIdNo});
    case kRetryCancel:
      return pick({kIdRetry, kIdCancel});
    default:
      return kIdOk;
  }
}

int ScriptedPrompter::ShowMessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  asked_.push_back(Question{std::string(text), std::string(caption), flags});
  if (answers_.empty()) return DefaultAnswer(flags);
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace tessaly
