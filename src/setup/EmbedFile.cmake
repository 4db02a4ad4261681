# cmake -DINPUT=<file> -DOUTPUT=<source> -P EmbedFile.cmake
# Writes a C++ source whose UnplacerImage() returns the bytes of INPUT. The
# bytes go into one long string literal, which compilers read far faster
# than an initialiser list of numbers.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REPEAT "[0-9a-f]" 64 chunk)
string(REGEX REPLACE "(${chunk})" "\\1\n" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" lines "${lines}")
string(REGEX REPLACE "([^\n]+)" "\"\\1\"" lines "${lines}")
if(size EQUAL 0)
  set(lines "\"\"")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from the unplacer program; do not edit.
#include \"setup/program/UnplacerImage.h\"

namespace tessaly {
namespace {
const char kImage[] =
${lines};
}  // namespace

std::span<const uint8_t> UnplacerImage() {
  static_assert(sizeof(kImage) == ${size} + 1);
  return {reinterpret_cast<const uint8_t*>(kImage), ${size}};
}

}  // namespace tessaly
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
