// The removal program's executable, built into Setup.
#pragma once

#include <cstdint>
#include <span>

namespace tessaly {

std::span<const uint8_t> UnplacerImage();

}  // namespace tessaly
