/*
 * Parses and runs one archiver command line. RunUnlhaCommand passes the line to ParseUnlhaCommand,
 * which splits it with Tokenize and checks the verb, the options and the operands. The resulting
 * UnlhaCommand then goes to Pack or Extract, which call the archive and response-list functions.
 * Every failure travels as an exception, and RunUnlhaCommand alone turns it into a message and a
 * result code, so the helpers need no error returns.
 */
#include "archiver/UnlhaCommand.h"

#include <filesystem>
#include <new>

#include "archiver/lha/LhaArchive.h"
#include "archiver/lha/ResponseList.h"

namespace tessaly::lha {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowBadCommand(const std::string& what) {
  throw LhaError(LhaError::Kind::BadCommand, what);
}

struct Token {
  std::string text;
  bool quoted = false;
  bool response = false;  // written with a leading "@"
};

std::vector<Token> Tokenize(std::string_view line) {
  if (line.find_first_of("\r\n") != std::string_view::npos) ThrowBadCommand("line break in the command line");
  std::vector<Token> tokens;
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) break;
    Token token;
    // An "@" marks a response list, and the name after it may itself be quoted, as in @"list.txt".
    if (line[i] == '@') {
      token.response = true;
      ++i;
    }
    // A quoted name runs to the next quote with no escapes, so it may hold spaces but never a
    // quote. For example, "x y.lzh" gives the text x y.lzh with quoted set.
    if (i < line.size() && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) ThrowBadCommand("unclosed quote in the command line");
      token.text = line.substr(i + 1, close - i - 1);
      token.quoted = true;
      i = close + 1;
      if (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ThrowBadCommand("text right after a closing quote");
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      token.text = line.substr(i, end - i);
      if (token.text.find('"') != std::string::npos) ThrowBadCommand("stray quote in the command line");
      i = end;
    }
    // Refuses "" or a lone "@", so later code can read text[0] without checking the length.
    if (token.text.empty()) ThrowBadCommand("empty name in the command line");
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool IsKnownOption(const std::string& option) {
  if (option == "-+") return true;
  // Accepts "-r" or "-d", alone or followed only by digits such as "-r2"; "-rx" and "-R" are
  // refused. option[0] is not checked because the caller passes only tokens that start with "-".
  if (option.size() >= 2 && (option[1] == 'r' || option[1] == 'd')) {
    return option.find_first_not_of("0123456789", 2) == std::string::npos;
  }
  return false;
}

std::string ReadResponseList(const fs::path& path) {
  // Lists above 16 MiB are refused before the whole file is read into memory.
  constexpr uint64_t kMaxListSize = uint64_t(1) << 24;
  File file(path, File::Mode::Read);
  if (file.Size() > kMaxListSize) ThrowBadCommand("response list too large: " + path.string());
  std::string text(static_cast<size_t>(file.Size()), '\0');
  if (file.Read(reinterpret_cast<uint8_t*>(text.data()), text.size()) != text.size())
    ThrowBadCommand("cannot read " + path.string());
  return text;
}

void Pack(const UnlhaCommand& command) {
  fs::path archive = command.archive;
  std::vector<PackEntry> entries;
  for (const std::string& list : command.responseLists) {
    std::vector<PackEntry> listed = ParseResponseList(ReadResponseList(list), ".");
    entries.insert(entries.end(), listed.begin(), listed.end());
  }
  for (const std::string& file : command.files) {
    const std::string& name = file;
    CheckEntryName(name);
    entries.push_back({".", name});
  }
  std::vector<PackItem> items = ExpandPackEntries(entries);
  std::error_code ec;
  // Drops any item that is the output archive itself, so packing a folder that holds it never
  // reads the archive while writing it. With the error_code overload, a failed comparison counts
  // as not equivalent instead of throwing.
  std::erase_if(items, [&](const PackItem& item) { return fs::equivalent(item.source, archive, ec); });
  WriteArchive(archive, items);
}

void Extract(const UnlhaCommand& command) {
  // Paths on the command line are taken as given: a backslash is part of a
  // name here, and rewriting it would extract somewhere else.
  fs::path target = command.files.empty() ? fs::path(".") : fs::path(command.files[0]);
  ExtractArchive(command.archive, target);
}

int ResultFor(LhaError::Kind kind) {
  switch (kind) {
    case LhaError::Kind::Damaged:
      return kUnlhaDamagedArchive;
    case LhaError::Kind::Unsupported:
      return kUnlhaUnsupported;
    case LhaError::Kind::Unsafe:
      return kUnlhaUnsafeEntry;
    case LhaError::Kind::Io:
      return kUnlhaIoError;
    case LhaError::Kind::BadCommand:
      return kUnlhaBadCommand;
  }
  // Reached only for a value outside the listed kinds.
  return kUnlhaInternalError;
}

}  // namespace

UnlhaCommand ParseUnlhaCommand(std::string_view line) {
  std::vector<Token> tokens = Tokenize(line);
  if (tokens.empty() || tokens[0].quoted || tokens[0].response || tokens[0].text.size() != 1) {
    ThrowBadCommand("missing command letter");
  }
  UnlhaCommand command;
  // The verb is compared in lower case, so "A" and "X" are accepted too.
  command.verb = static_cast<char>(std::tolower(static_cast<unsigned char>(tokens[0].text[0])));
  if (command.verb != 'a' && command.verb != 'x') ThrowBadCommand("unknown command " + tokens[0].text);
  size_t i = 1;
  // Options end at the first quoted, "@" or non-dash token, and that token must be the archive
  // name.
  for (; i < tokens.size() && !tokens[i].quoted && !tokens[i].response && tokens[i].text[0] == '-'; ++i) {
    if (!IsKnownOption(tokens[i].text)) ThrowBadCommand("unknown option " + tokens[i].text);
    command.options.push_back(tokens[i].text);
  }
  if (i == tokens.size() || tokens[i].response) ThrowBadCommand("missing archive name");
  command.archive = tokens[i++].text;
  for (; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    // A quoted name starting with "-" is taken as a file, but an unquoted one is refused as a late
    // option.
    if (!token.quoted && token.text[0] == '-')
      ThrowBadCommand("option after the archive name: " + token.text);
    if (token.response) {
      if (command.verb != 'a') ThrowBadCommand("response list given to extraction");
      command.responseLists.push_back(token.text);
    } else {
      command.files.push_back(token.text);
    }
  }
  if (command.verb == 'x' && command.files.size() > 1) ThrowBadCommand("extraction takes one target folder");
  return command;
}

int RunUnlhaCommand(std::string_view line, std::string& message) {
  message.clear();
  try {
    UnlhaCommand command = ParseUnlhaCommand(line);
    if (command.verb == 'a') {
      Pack(command);
    } else {
      Extract(command);
    }
    return kUnlhaOk;
  } catch (const LhaError& error) {
    message = error.what();
    return ResultFor(error.GetKind());
  } catch (const fs::filesystem_error& error) {
    message = error.what();
    return kUnlhaIoError;
  } catch (const std::bad_alloc&) {
    // bad_alloc gets a fixed text instead of what().
    message = "out of memory";
    return kUnlhaInternalError;
  } catch (const std::exception& error) {
    message = error.what();
    return kUnlhaInternalError;
  }
}

}  // namespace tessaly::lha
