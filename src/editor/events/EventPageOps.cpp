/*
 * Implements the event editor's page edits that need no window. They work directly on an event's
 * page list by 1-based page number. The file also has small conversions for the timer fields and
 * for the page preview's animation timing. The insert and delete functions return the page number
 * to show afterwards, and 0 means the event was left unchanged.
 */
#include "editor/events/EventPageOps.h"

#include <algorithm>
#include <array>

#include "core/storage/Clipboard.h"

namespace tessaly {

namespace {

constexpr uint8_t kBelowCharacters = 0;
constexpr uint8_t kSameAsCharacters = 1;
constexpr uint8_t kAnimationWalking = 1;
constexpr uint8_t kAnimationFixAnimated = 3;
constexpr uint8_t kAnimationSpin = 5;

// These are the fields New Page carries over. Conditions and the script are not copied, so they
// keep a fresh page's values.
void CopyPageLook(const TLcfEventPageItem& from, TLcfEventPageItem& to) {
  to.graphicName = from.graphicName;
  to.graphicIndex = from.graphicIndex;
  to.direction = from.direction;
  to.pattern = from.pattern;
  to.transparent = from.transparent;
  to.moveType = from.moveType;
  to.moveFrequency = from.moveFrequency;
  to.trigger = from.trigger;
  to.priority = from.priority;
  to.overlapForbidden = from.overlapForbidden;
  to.animationType = from.animationType;
  to.moveSpeed = from.moveSpeed;
  to.moveRoute.Assign(from.moveRoute);
}

}  // namespace

int InsertNewPage(TLcfEventItem& event, int current) {
  const TLcfEventPageItem* source = event.pages.FindById(current);
  // Fails when the current page does not exist or the event already has kMaxEventPages pages.
  if (!source || event.pages.Count() >= kMaxEventPages) return 0;
  TLcfEventPageItem fresh;
  CopyPageLook(*source, fresh);
  // The new page goes right after the current one, so inserting after page 3 gives page 4.
  const int id = current + 1;
  event.pages.InsertAt(id).Assign(fresh);
  return id;
}

int InsertPastedPage(TLcfEventItem& event, int current, std::span<const uint8_t> block) {
  if (event.pages.Count() >= kMaxEventPages || !event.pages.FindById(current)) return 0;
  TLcfEventPageItem pasted;
  // The block is decoded into a local page before anything is inserted, so a ReadError, or a block
  // holding anything other than exactly one record, leaves the event unchanged.
  try {
    const ClipboardContent content = DecodeClipboardBlock(block);
    if (content.count != 1) return 0;
    pasted.Decode(content.data);
  } catch (const ReadError&) {
    return 0;
  }
  const int id = current + 1;
  event.pages.InsertAt(id).Assign(pasted);
  return id;
}

int DeletePage(TLcfEventItem& event, int current) {
  // The last remaining page cannot be deleted.
  if (event.pages.Count() < 2 || !event.pages.FindById(current)) return 0;
  event.pages.DeleteAt(current);
  // The same number now shows the page that followed. Deleting the final page shows the new last
  // one: deleting page 3 of 3 leaves 2 pages, and min(3, 2) gives 2.
  return std::min(current, event.pages.Count());
}

void ClearPage(TLcfEventPageItem& page) {
  page.Assign(TLcfEventPageItem{});
}

void SetPageGraphic(TLcfEventPageItem& page, const ByteString& name, int32_t index) {
  // Priority and animation change only when a page goes from having no file to having one, or
  // back. Swapping one file for another, or staying without a file, only replaces the name and
  // index.
  const bool hadFile = !page.graphicName.empty();
  const bool hasFile = !name.empty();
  if (!hadFile && hasFile) {
    if (page.priority == kBelowCharacters) page.priority = kSameAsCharacters;
    page.animationType = 0;
  } else if (hadFile && !hasFile) {
    if (page.priority == kSameAsCharacters) page.priority = kBelowCharacters;
    page.animationType = 0;
  }
  page.graphicName = name;
  page.graphicIndex = index;
}

MinutesSeconds SplitTimer(int32_t totalSeconds) {
  // The stored total is clamped to 0..5999 first, so 125 shows as 2:05, 7200 as 99:59 and a
  // negative value as 0:00.
  const int32_t clamped = std::clamp(totalSeconds, 0, 99 * 60 + 59);
  return {clamped / 60, clamped % 60};
}

// Each field is clamped on its own, so 100 minutes and 75 seconds give 99 * 60 + 59 = 5999.
int32_t JoinTimer(int minutes, int seconds) {
  return std::clamp(minutes, 0, 99) * 60 + std::clamp(seconds, 0, 59);
}

int PreviewInterval(int32_t speed, uint8_t animationType) {
  static constexpr std::array<int, 6> kWalking = {266, 200, 166, 133, 116, 100};
  static constexpr std::array<int, 6> kSpin = {400, 266, 200, 133, 100, 66};
  // Speed is clamped to 1..6 to index a table, so speed 0 uses speed 1's slot and speed 9 uses
  // speed 6's slot. The spin has its own table, and every other type uses the walking table.
  const size_t slot = static_cast<size_t>(std::clamp(speed, 1, 6) - 1);
  return animationType == kAnimationSpin ? kSpin[slot] : kWalking[slot];
}

std::vector<int> PreviewCycle(uint8_t animationType) {
  // The walking types return to the middle frame between the two side frames, and the spin steps
  // through four frames in order. Every other type gets an empty cycle and does not animate.
  if (animationType == kAnimationWalking || animationType == kAnimationFixAnimated) return {1, 0, 1, 2};
  if (animationType == kAnimationSpin) return {0, 1, 2, 3};
  return {};
}

}  // namespace tessaly
