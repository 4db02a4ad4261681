/*
 * Builds the lines of a picker list and finds the row of the stored name. The lines are an
 * optional empty line, then the names ListMaterials finds in the folder. The stored name is looked
 * up as it is, then with kRtpMark appended, and if neither is found it is added as its own line.
 * Fill shows the lines, and NameAt maps a row back without the mark.
 */
#include "editor/dbedit/PickerNames.h"

#include <algorithm>

#include "core/project/MaterialLookup.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

TPickerNames::TPickerNames(const TDataBaseContext& context, std::string_view folder, const ByteString& stored,
                           bool withNone)
    : codePage_(context.codePage) {
  if (withNone) lines_.emplace_back();
  for (std::string& name :
       ListMaterials(context.projectFolder, context.rtpFolder, folder, kPictureExtensionList))
    lines_.push_back(std::move(name));
  auto rowOf = [this](const ByteString& line) {
    const auto found = std::find(lines_.begin(), lines_.end(), line);
    return found == lines_.end() ? -1 : static_cast<int>(found - lines_.begin());
  };
  storedRow_ = rowOf(stored);
  if (storedRow_ < 0 && !stored.empty()) storedRow_ = rowOf(stored + ByteString(kRtpMark));
  if (storedRow_ < 0 && !stored.empty()) {
    lines_.push_back(stored);
    storedRow_ = static_cast<int>(lines_.size()) - 1;
  }
  // An empty stored name selects row 0, which is the empty line when withNone is set.
  storedRow_ = std::max(storedRow_, 0);
}

void TPickerNames::Fill(QListWidget* list) const {
  list->clear();
  for (const ByteString& line : lines_)
    list->addItem(line.empty() ? QStringLiteral("(None)") : ProjectText(line, codePage_));
  if (lines_.empty()) return;
  list->setCurrentRow(storedRow_);
  // The opening line stands six lines below the top where the list scrolls.
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->scrollToItem(list->item(std::max(0, storedRow_ - kLinesAbove)), QAbstractItemView::PositionAtTop);
}

ByteString TPickerNames::NameAt(int row) const {
  // An out-of-range row gives an empty name.
  if (row < 0 || row >= static_cast<int>(lines_.size())) return {};
  return StripRtpMark(lines_[static_cast<size_t>(row)]);
}

}  // namespace tessaly
