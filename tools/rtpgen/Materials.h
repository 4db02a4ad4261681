// Every material kind of the run-time package, written in a fixed order.
#pragma once

#include <filesystem>

namespace rtpgen {

void WriteRuntimePackage(const std::filesystem::path& root);

}  // namespace rtpgen
