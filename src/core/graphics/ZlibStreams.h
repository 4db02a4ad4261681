// RAII holders for zlib streams; any failure to set one up is "Zlib Error".
#pragma once

#include <zlib.h>

#include "core/graphics/ImageBitmap.h"

namespace tessaly {

class Inflater {
 public:
  Inflater() {
    if (inflateInit(&z) != Z_OK) throw ZlibError();
  }
  ~Inflater() { inflateEnd(&z); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  z_stream z{};
};

class Deflater {
 public:
  Deflater() {
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw ZlibError();
  }
  ~Deflater() { deflateEnd(&z); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  z_stream z{};
};

}  // namespace tessaly
