/*
 * Turns edited text into code-page bytes for record fields and refuses text that the code page
 * cannot hold. StoreEditedText builds on EncodeFieldText, adding a byte limit and keeping the edit
 * in step with what is stored.
 */
#include "editor/dbedit/FieldText.h"

#include <algorithm>

#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

std::optional<ByteString> EncodeFieldText(IPrompter& prompter, const QString& text, CodePage codePage,
                                          std::string_view original) {
  // The original bytes are passed so that text left untouched keeps them exactly.
  EncodeResult encoded = EncodeEditedUtf16(original, text.toStdU16String(), codePage);
  if (encoded.Lossy()) {
    ErrorBox(prompter, kTextNotEncodableText);
    return std::nullopt;
  }
  return std::move(encoded.bytes);
}

bool StoreEditedText(IPrompter& prompter, QLineEdit* edit, ByteString& field, size_t maxBytes,
                     CodePage codePage) {
  std::optional<ByteString> bytes = EncodeFieldText(prompter, edit->text(), codePage, field);
  if (!bytes) {
    // The field is left as it was, and the edit shows it again.
    edit->setText(ProjectText(field, codePage));
    return false;
  }
  if (bytes->size() > maxBytes) {
    *bytes = TruncateToBytes(*bytes, maxBytes, codePage);
    // The cursor is clamped because the cut text may be shorter than its old position.
    const int cursor = edit->cursorPosition();
    edit->setText(ProjectText(*bytes, codePage));
    edit->setCursorPosition(std::min(cursor, static_cast<int>(edit->text().size())));
  }
  field = std::move(*bytes);
  return true;
}

}  // namespace tessaly
