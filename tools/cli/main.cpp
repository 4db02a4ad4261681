// tessaly-cli: looks at and round-trips the editor's data files.
//
//   tessaly-cli dump [--codepage 932|1252] FILE   prints the file as JSON
//   tessaly-cli rewrite FILE OUT                   decodes FILE and writes it to OUT
#include <cstdio>
#include <iostream>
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
  CodePage codePage = CodePage::Cp932;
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
      std::cout << document->ToJson(RecordJson(args.codePage)).dump(2) << '\n';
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
