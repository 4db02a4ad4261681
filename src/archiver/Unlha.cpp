// The exported entry of UNLHA32.DLL.
#include <string>

#include "archiver/UnlhaCommand.h"
#include "extension/CallerBuffer.h"

#if defined(_WIN32)
#define UNLHA_EXPORT extern "C" __declspec(dllexport)
#else
#define UNLHA_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Runs one command line (see UnlhaCommand.h). `window` is the caller's window
// and is not used. With an output buffer, a zero-terminated message (empty on
// success) is written into it, cut to fit. Returns 0 on success.
UNLHA_EXPORT int Unlha(void* window, const char* commandLine, char* output, unsigned long outputSize) {
  (void)window;
  std::string message;
  int result =
      commandLine ? tessaly::lha::RunUnlhaCommand(commandLine, message) : tessaly::lha::kUnlhaBadCommand;
  tessaly::CopyToCallerBuffer(message, output, outputSize);
  return result;
}
