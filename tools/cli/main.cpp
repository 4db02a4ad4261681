// tessaly-cli: looks at and round-trips the editor's data files.
//
//   tessaly-cli dump [--codepage 932|1252] FILE   prints the file as JSON
//   tessaly-cli rewrite FILE OUT                   decodes FILE and writes it to OUT
//   tessaly-cli render-map PROJECT MAP_ID OUT [--scale 32|16|8|4] [--rtp DIR]
//                                                  draws a map as a picture
//   tessaly-cli convert IN OUT                     converts between BMP, PNG and XYZ
//   tessaly-cli find (--switch N|--variable N|--name TEXT) [--range map|common|all] PROJECT
//                                                  where a switch or variable is used, where
//                                                  events of a name stand (all maps by default)
//   tessaly-cli pack [--rtp DIR|--no-rtp] PROJECT DEST
//                                                  writes a game installer for PROJECT into DEST
//   tessaly-cli --help | --version
//
// Exit codes: 0 done, 1 the file or project is bad, 2 the command line is bad.
//
// Data files: the database, the map tree and map units, recognised by content.
// Script lines are dumped with their display text, names taken from the file
// itself or from the HEARTH.ldb and HEARTH.lmt beside it.
// render-map and pack take the run-time package from the project, then from the run-time package:
// --rtp, else the environment variable HEARTH_RTP_PATH, else RTP beside this program.
//
// Strings are decoded from the code page given, else from the one named by the
// HEARTH.ini beside FILE (section "HEARTH", key "CodePage"), else CP932.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "EventCommands.h"
#include "FileTypes.h"
#include "ImageCommands.h"
#ifdef TESSALY_CLI_PACK
#include "PackCommand.h"
#endif
#include "core/storage/FileIo.h"

using namespace tessaly;
using namespace tessaly::cli;

namespace {

// One row per command: its name and its usage line (without the program name).
struct CommandUsage {
  const char* name;
  const char* usage;
};
constexpr CommandUsage kCommandUsages[] = {
    {"dump", "dump [--codepage 932|1252] FILE"},
    {"rewrite", "rewrite FILE OUT"},
    {"render-map", "render-map PROJECT MAP_ID OUT [--scale 32|16|8|4] [--rtp DIR]"},
    {"convert", "convert IN OUT"},
    {"find", "find (--switch N|--variable N|--name TEXT) [--range map|common|all] PROJECT"},
#ifdef TESSALY_CLI_PACK
    {"pack", "pack [--rtp DIR|--no-rtp] PROJECT DEST"},
#endif
};

constexpr const char* kExitCodes =
    "exit codes: 0 done, 1 the file or project is bad, 2 the command line is bad\n";

// The usage of one command, or of all of them for an unknown one.
void PrintUsage(std::FILE* out, const std::string& command) {
  const auto* row = std::find_if(std::begin(kCommandUsages), std::end(kCommandUsages),
                                 [&](const CommandUsage& r) { return command == r.name; });
  if (row != std::end(kCommandUsages)) {
    std::fprintf(out, "usage: tessaly-cli %s\n", row->usage);
    return;
  }
  const char* lead = "usage:";
  for (const CommandUsage& r : kCommandUsages) {
    std::fprintf(out, "%-6s tessaly-cli %s\n", lead, r.usage);
    lead = "";
  }
  std::fputs("       tessaly-cli --help | --version\n", out);
}

SearchQuery AllMapsQuery() {
  SearchQuery query;
  query.range = SearchRange::AllMaps;
  return query;
}

struct Arguments {
  std::string command;
  std::optional<CodePage> codePage;
  int scale = 32;
  std::string rtp;
  bool noRtp = false;
  std::vector<std::string> files;
  SearchQuery find = AllMapsQuery();
  int findKeywords = 0;  // how many of --switch, --variable, --name were given
};

bool ParseScale(const std::string& text, int& scale) {
  for (int allowed : {32, 16, 8, 4}) {
    if (text == std::to_string(allowed)) {
      scale = allowed;
      return true;
    }
  }
  return false;
}

bool ParseMapId(const std::string& text, int& id) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  id = std::stoi(text);
  return id >= 1;
}

// find's options: the keyword and the range.
bool ParseFindOption(const std::string& option, const std::string& value, Arguments& args) {
  if (option == "--switch" || option == "--variable") {
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
      return false;
    args.find.id = std::stoi(value);
    if (args.find.id < 1) return false;
    args.find.keyword = option == "--switch" ? SearchKeyword::Switch : SearchKeyword::Variable;
  } else if (option == "--name") {
    if (value.empty()) return false;
    args.find.keyword = SearchKeyword::EventName;
    args.find.eventName = value;  // encoded to the project's code page before the search
  } else if (option == "--range") {
    const std::pair<const char*, SearchRange> ranges[] = {{"map", SearchRange::SelectedMap},
                                                          {"common", SearchRange::CommonEvents},
                                                          {"all", SearchRange::AllMaps}};
    auto it =
        std::find_if(std::begin(ranges), std::end(ranges), [&](const auto& r) { return value == r.first; });
    if (it == std::end(ranges)) return false;
    args.find.range = it->second;
    return true;
  }
  ++args.findKeywords;
  return true;
}

bool Parse(int argc, char** argv, Arguments& args) {
  if (argc < 2) return false;
  args.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--codepage" && i + 1 < argc) {
      bool recognised = false;
      args.codePage = CodePageFromIniValue(argv[++i], &recognised);
      if (!recognised) return false;
    } else if (arg == "--scale" && i + 1 < argc) {
      if (!ParseScale(argv[++i], args.scale)) return false;
    } else if (arg == "--rtp" && i + 1 < argc) {
      args.rtp = argv[++i];
    } else if (arg == "--no-rtp") {
      args.noRtp = true;
    } else if ((arg == "--switch" || arg == "--variable" || arg == "--name" || arg == "--range") &&
               i + 1 < argc) {
      if (!ParseFindOption(arg, argv[++i], args)) return false;
    } else {
      args.files.push_back(arg);
    }
  }
  if (args.command == "dump") return args.files.size() == 1;
  if (args.command == "find") return args.files.size() == 1 && args.findKeywords == 1;
  if (args.command == "rewrite" || args.command == "convert") return args.files.size() == 2;
#ifdef TESSALY_CLI_PACK
  if (args.command == "pack") return args.files.size() == 2 && !(args.noRtp && !args.rtp.empty());
#endif
  if (args.noRtp) return false;
  int id = 0;
  if (args.command == "render-map") return args.files.size() == 3 && ParseMapId(args.files[1], id);
  return false;
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  size_t last = text.find_last_not_of(" \t\r");
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The "CodePage" value of the [HEARTH] section of HEARTH.ini beside the file.
CodePage ProjectCodePage(const std::string& file) {
  std::ifstream ini(std::filesystem::path(file).parent_path() / "HEARTH.ini");
  std::string line;
  bool inSection = false;
  while (std::getline(ini, line)) {
    std::string text = Trimmed(line);
    if (text.starts_with('[')) {
      inSection = text.ends_with(']') && SameName(Trimmed(text.substr(1, text.size() - 2)), "HEARTH");
    } else if (size_t equals = text.find('='); inSection && equals != std::string::npos &&
                                               SameName(Trimmed(text.substr(0, equals)), "CodePage")) {
      return CodePageFromIniValue(text.substr(equals + 1));
    }
  }
  return CodePage::Cp932;
}

std::unique_ptr<Document> Load(const std::string& path) {
  Bytes image = ReadWholeFile(path);
  const FileType* type = FindFileType(image);
  if (!type) throw ReadError("not a data file of a known type", 0);
  return type->decode(image);
}

std::filesystem::path RtpFolder(const Arguments& args, const char* program) {
  if (!args.rtp.empty()) return args.rtp;
  if (const char* env = std::getenv("HEARTH_RTP_PATH"); env && *env) return env;
  std::error_code ec;
  auto beside = std::filesystem::absolute(program, ec).parent_path() / "RTP";
  return std::filesystem::is_directory(beside, ec) ? beside : std::filesystem::path();
}

// render-map and convert: any failure is reported with its own message.
int RunImageCommand(const Arguments& args, const char* program) {
  try {
    if (args.command == "convert") {
      ConvertImage(args.files[0], args.files[1]);
    } else {
      RenderMap(args.files[0], std::stoi(args.files[1]), args.files[2], args.scale, RtpFolder(args, program));
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tessaly-cli: " << e.what() << '\n';
  }
  return 1;
}

// find: prints the result lines; an unreadable database or map tree fails.
int RunFind(const Arguments& args) {
  SearchQuery query = args.find;
  query.codePage = args.codePage ? *args.codePage : ProjectCodePage(args.files[0] + "/HEARTH.ldb");
  if (query.keyword == SearchKeyword::EventName)
    query.eventName = EncodeFromUtf8(query.eventName, query.codePage).bytes;
  try {
    FindInProject(args.files[0], query, std::cout, std::cerr);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tessaly-cli: " << e.what() << '\n';
  }
  return 1;
}

int Run(const Arguments& args, const char* program) {
#ifdef TESSALY_CLI_PACK
  if (args.command == "pack") {
    std::error_code ec;
    std::filesystem::path editorFolder = std::filesystem::absolute(program, ec).parent_path();
    std::filesystem::path rtp = args.noRtp ? std::filesystem::path() : RtpFolder(args, program);
    if (!args.noRtp && rtp.empty()) {
      std::cerr << "tessaly-cli: no run-time package found (give --rtp DIR or --no-rtp)\n";
      return 1;
    }
    return PackGame(args.files[0], args.files[1], rtp, editorFolder);
  }
#endif
  if (args.command == "render-map" || args.command == "convert") return RunImageCommand(args, program);
  if (args.command == "find") return RunFind(args);
  const std::string& file = args.files[0];
  try {
    std::unique_ptr<Document> document = Load(file);
    if (args.command == "dump") {
      CodePage codePage = args.codePage ? *args.codePage : ProjectCodePage(file);
      RecordJson json(codePage);
      ScriptNames names(file, document->DataBase(), document->Map());
      json.SetScriptText(
          [&names](auto records, const TLcfEventScriptLine& line) { return names.Text(records, line); });
      std::cout << document->ToJson(json).dump(2) << '\n';
    } else {
      WriteFileAtomically(args.files[1], document->Encode());
    }
    return 0;
  } catch (const ReadError& e) {
    std::cerr << "tessaly-cli: " << file << " is damaged: " << e.what() << '\n';
  } catch (const FileError& e) {
    std::cerr << "tessaly-cli: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    PrintUsage(stdout, {});
    std::fputs(kExitCodes, stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("tessaly-cli %s\n", TESSALY_VERSION);
    return 0;
  }
  Arguments args;
  if (!Parse(argc, argv, args)) {
    PrintUsage(stderr, first);
    return 2;
  }
  return Run(args, argv[0]);
}
