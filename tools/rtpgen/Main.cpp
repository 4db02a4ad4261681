// rtpgen: writes the run-time package, every picture and sound of it drawn or
// composed by this program, or the default database that uses it.
//   rtpgen <output folder> [<stamp file>]
//   rtpgen --database <database file>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "DefaultDataBase.h"
#include "Materials.h"

int main(int argc, char** argv) {
  bool database = argc == 3 && std::string_view(argv[1]) == "--database";
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <output folder> [<stamp file>]\n       %s --database <file>\n", argv[0],
                 argv[0]);
    return 2;
  }
  try {
    if (database) {
      rtpgen::WriteDefaultDataBase(argv[2]);
    } else {
      rtpgen::WriteRuntimePackage(argv[1]);
      if (argc == 3) std::ofstream(argv[2]) << "run-time package generated\n";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rtpgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
