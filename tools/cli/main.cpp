// tessaly-cli: looks at and round-trips the editor's data files.
//
//   tessaly-cli dump [--codepage 932|1252] FILE   prints the file as JSON
//   tessaly-cli rewrite FILE OUT                   decodes FILE and writes it to OUT
//
// Strings are decoded from the code page given, else from the one named by the
// HEARTH.ini beside FILE (section "HEARTH", key "CodePage"), else CP932.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "FileTypes.h"
#include "core/storage/FileIo.h"

using namespace tessaly;
using namespace tessaly::cli;

namespace {

constexpr const char* kUsage =
    "usage: tessaly-cli dump [--codepage 932|1252] FILE\n"
    "       tessaly-cli rewrite FILE OUT\n";

struct Arguments {
  std::string command;
  std::optional<CodePage> codePage;
  std::vector<std::string> files;
};

bool Parse(int argc, char** argv, Arguments& args) {
  if (argc < 2) return false;
  args.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--codepage" && i + 1 < argc) {
      bool recognised = false;
      args.codePage = CodePageFromIniValue(argv[++i], &recognised);
      if (!recognised) return false;
    } else {
      args.files.push_back(arg);
    }
  }
  if (args.command == "dump") return args.files.size() == 1;
  if (args.command == "rewrite") return args.files.size() == 2;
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

int Run(const Arguments& args) {
  const std::string& file = args.files[0];
  try {
    std::unique_ptr<Document> document = Load(file);
    if (args.command == "dump") {
      CodePage codePage = args.codePage ? *args.codePage : ProjectCodePage(file);
      std::cout << document->ToJson(RecordJson(codePage)).dump(2) << '\n';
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
  Arguments args;
  if (!Parse(argc, argv, args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return Run(args);
}
