// A bare 16-bit bitmap in 5-5-5 layout, stored bottom row first with rows
// padded to four bytes (the layout of a device-independent section).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tessaly {

// Raised when a bitmap of the requested size cannot be made.
class OutOfResourcesError : public std::runtime_error {
 public:
  OutOfResourcesError() : std::runtime_error("Not enough system resources.") {}
};

// Raised for a row outside the bitmap.
class InvalidGraphicOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THighColorDIB {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // (width × 2 + 3) rounded down to a multiple of 4.
  int RowStride() const { return stride_; }

  // Re-creates the pixels when the size changes and is not empty.
  void SetSize(int width, int height);
  void Release();
  void Clear();
  // Row y counted from the top.
  uint16_t* Row(int y);
  const uint16_t* Row(int y) const { return const_cast<THighColorDIB*>(this)->Row(y); }

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint8_t> bits_;
};

}  // namespace tessaly
