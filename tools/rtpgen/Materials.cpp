#include "Materials.h"

#include "ChipSetArt.h"
#include "RtpWriter.h"

namespace rtpgen {

void WriteRuntimePackage(const std::filesystem::path& root) {
  RtpWriter out(root);
  WriteChipSets(out);
}

}  // namespace rtpgen
