#include "Materials.h"

#include "CharSetArt.h"
#include "ChipSetArt.h"
#include "RtpWriter.h"

namespace rtpgen {

void WriteRuntimePackage(const std::filesystem::path& root) {
  RtpWriter out(root);
  WriteChipSets(out);
  WriteCharSets(out);
  WriteFaceSets(out);
}

}  // namespace rtpgen
