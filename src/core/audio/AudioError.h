// Failures of the audio players. The message is the text a caller may show
// ("Invalid MIDI File", "Invalid wave file", ...).
#pragma once

#include <stdexcept>
#include <string>

namespace tessaly {

class TAudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidMidiFileText = "Invalid MIDI File";
inline constexpr const char* kInvalidWaveFileText = "Invalid wave file";

}  // namespace tessaly
