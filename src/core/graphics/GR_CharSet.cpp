/*
 * Caches character sheets by name for a map's events. A refresh runs BeginRefresh, then Use for
 * each drawn name, then EndRefresh, which erases unmarked entries. Erasing shifts later entries,
 * so indices from Use or IndexOf hold only until the next EndRefresh or Clear.
 */
#include "core/graphics/GR_CharSet.h"

namespace tessaly {

TLcfCharSetGraphic::TLcfCharSetGraphic(MaterialResolver resolver, bool editorMode)
    : resolver_(std::move(resolver)), editorMode_(editorMode) {}

Rect TLcfCharSetGraphic::FrameRect(int character, int pattern, int direction) {
  // Example: character 5, pattern 1, direction 2 gives (96, 192).
  return RectXYWH(character % 4 * 72 + pattern * kFrameWidth, character / 4 * 128 + direction * kFrameHeight,
                  kFrameWidth, kFrameHeight);
}

int TLcfCharSetGraphic::IndexOf(const ByteString& name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return int(i);
  }
  return -1;
}

int TLcfCharSetGraphic::Use(const ByteString& name) {
  if (int index = IndexOf(name); index >= 0) {
    entries_[size_t(index)].inUse = true;
    return index;
  }
  auto sheet = std::make_unique<TPrismSheet>();
  sheet->SetSize(kSheetWidth, kSheetHeight);
  std::filesystem::path path = resolver_ ? resolver_("CharSet", name) : std::filesystem::path();
  sheet->LoadFromFile(path, !editorMode_);
  entries_.push_back({name, std::move(sheet), true});
  return int(entries_.size()) - 1;
}

void TLcfCharSetGraphic::BeginRefresh() {
  for (Entry& e : entries_) e.inUse = false;
}

void TLcfCharSetGraphic::EndRefresh() {
  size_t i = 0;
  // Example: 25 unmarked entries shrink to 19. The last entry is never checked.
  while (i + 1 < entries_.size() && entries_.size() >= size_t(kKeptSheets)) {
    if (entries_[i].inUse)
      ++i;
    else
      entries_.erase(entries_.begin() + long(i));
  }
}

}  // namespace tessaly
