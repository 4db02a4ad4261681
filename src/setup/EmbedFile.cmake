# cmake -DINPUT=<file> -DOUTPUT=<source> -P EmbedFile.cmake
# Writes a C++ source whose UnplacerImage() returns the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Generated from the unplacer program; do not edit.\n#include \"setup/program/UnplacerImage.h\"\n\nnamespace tessaly {\nnamespace {\nconst uint8_t kImage[] = {\n${bytes}};\n}  // namespace\n\nstd::span<const uint8_t> UnplacerImage() {\n  return {kImage, ${size}};\n}\n\n}  // namespace tessaly\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
