// Text of record fields between the controls and the records: bytes in the
// project's code page, with untouched text kept byte for byte.
#pragma once

#include <QLineEdit>
#include <QString>
#include <optional>
#include <string_view>

#include "core/services/Prompter.h"
#include "core/storage/StreamUtils.h"
#include "core/text/CodePage.h"

namespace tessaly {

inline constexpr std::string_view kTextNotEncodableText =
    "This text contains characters that the project's character set cannot store.";

// The bytes to store for `text` in a field that held `original`; nothing, after
// telling the user, when a character of `text` has no encoding in the code page
// (storing "?" instead would lose it silently).
std::optional<ByteString> EncodeFieldText(IPrompter& prompter, const QString& text, CodePage codePage,
                                          std::string_view original);

// Stores what the user typed into `edit` in `field`, cut to `maxBytes` bytes
// of the code page without splitting a character (the edit shows the cut
// text). False, with the edit showing the field again, when the text cannot
// be encoded.
bool StoreEditedText(IPrompter& prompter, QLineEdit* edit, ByteString& field, size_t maxBytes,
                     CodePage codePage);

}  // namespace tessaly
