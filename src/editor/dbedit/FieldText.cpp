#include "editor/dbedit/FieldText.h"

#include "editor/app/HelperUtils.h"

namespace tessaly {

std::optional<ByteString> EncodeFieldText(IPrompter& prompter, const QString& text, CodePage codePage,
                                          std::string_view original) {
  EncodeResult encoded = EncodeEditedUtf16(original, text.toStdU16String(), codePage);
  if (encoded.Lossy()) {
    ErrorBox(prompter, kTextNotEncodableText);
    return std::nullopt;
  }
  return std::move(encoded.bytes);
}

}  // namespace tessaly
