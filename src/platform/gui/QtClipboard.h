// The system clipboard for core: each numeric private format is the MIME type
// "application/x-tessaly-NNN" carrying the format's byte block unchanged.
#pragma once

#include <QString>

#include "core/storage/Clipboard.h"

namespace tessaly {

QString ClipboardMimeType(int format);

class QtClipboard : public IClipboard {
 public:
  bool HasFormat(int format) const override;
  std::optional<Bytes> GetBlock(int format) const override;
  void SetBlock(int format, Bytes block) override;
};

}  // namespace tessaly
