// Texts handed across the C contracts (the plug-in's exports, the editor's host
// table, the archiver's entry point) go into buffers the caller owns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace tessaly {

// Copies as much of `text` as fits into `buffer` (`size` bytes, room for the
// terminating zero included) and zero-terminates it; writes nothing when there
// is no buffer or it has no room at all. Returns the text's full length, so a
// caller can tell that it was cut.
inline size_t CopyToCallerBuffer(std::string_view text, char* buffer, size_t size) {
  if (buffer && size > 0) {
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return text.size();
}

}  // namespace tessaly
