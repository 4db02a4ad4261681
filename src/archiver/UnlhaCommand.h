// The command language of the UNLHA32 entry point: "a" packs files named in
// response lists, "x" extracts an archive below a folder.
//
//   a [-options] "archive" @"response list" ["file"...]
//   x [-options] "archive" ["target folder"]
//
// Options come before the archive name; accepted are -+ (no effect), -r and
// -rN (folders are always packed with everything below them) and -d and -dN
// (folders are stored as entries of their own; nothing is ever deleted).
// Paths are taken verbatim between double quotes; a path holding a quote,
// a carriage return or a line feed cannot be passed and is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::lha {

// Results of the entry point: 0 is success.
enum UnlhaResult : int {
  kUnlhaOk = 0,
  kUnlhaUnsupported = 0x8009,
  kUnlhaIoError = 0x8013,
  kUnlhaUnsafeEntry = 0x801B,
  kUnlhaDamagedArchive = 0x8017,
  kUnlhaBadCommand = 0x801C,
  kUnlhaInternalError = 0x801D,
};

struct UnlhaCommand {
  char verb = 0;  // 'a' or 'x'
  std::vector<std::string> options;
  std::string archive;
  std::vector<std::string> responseLists;
  std::vector<std::string> files;  // for "x": at most one, the target folder
};

// Splits and checks a command line; throws LhaError (bad command).
UnlhaCommand ParseUnlhaCommand(std::string_view line);

// Runs a command line. `message` receives a line on failure (empty on success).
int RunUnlhaCommand(std::string_view line, std::string& message);

// Whether a path can be handed to the archiver inside double quotes.
inline bool IsQuotablePath(std::string_view path) {
  return !path.empty() && path.find_first_of("\"\r\n") == std::string_view::npos;
}

// The command lines the editor and the setup program send; nullopt when a
// path cannot be quoted safely. Inline, so callers that only load the
// library need not link anything.
inline std::optional<std::string> MakePackCommand(std::string_view archive, std::string_view responseList) {
  if (!IsQuotablePath(archive) || !IsQuotablePath(responseList)) return std::nullopt;
  return "a -+ -r2 -d \"" + std::string(archive) + "\" @\"" + std::string(responseList) + "\"";
}
inline std::optional<std::string> MakeExtractCommand(std::string_view archive,
                                                     std::string_view targetFolder) {
  if (!IsQuotablePath(archive) || !IsQuotablePath(targetFolder)) return std::nullopt;
  return "x -+ \"" + std::string(archive) + "\" \"" + std::string(targetFolder) + "\"";
}

}  // namespace tessaly::lha
