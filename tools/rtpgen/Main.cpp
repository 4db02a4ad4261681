// rtpgen: writes the run-time package, every picture and sound of it drawn or
// composed by this program. Usage: rtpgen <output folder> [<stamp file>]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "Materials.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <output folder> [<stamp file>]\n", argv[0]);
    return 2;
  }
  try {
    rtpgen::WriteRuntimePackage(argv[1]);
    if (argc == 3) std::ofstream(argv[2]) << "run-time package generated\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rtpgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
