// The material list of a database picker: "(None)" first where the field may
// be empty, then the folder's pictures (the project's, then those only the
// run-time package has, marked " <RTP>"), and a stored name the folder lacks,
// kept so that OK does not lose it.
#pragma once

#include <QListWidget>
#include <string_view>
#include <vector>

#include "core/storage/StreamUtils.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly {

class TPickerNames {
 public:
  static constexpr int kLinesAbove = 6;

  TPickerNames(const TDataBaseContext& context, std::string_view folder, const ByteString& stored,
               bool withNone = true);

  // Fills `list` with one line per name and selects the stored name's line,
  // scrolled to stand kLinesAbove lines below the top.
  void Fill(QListWidget* list) const;
  // The row the picker opens on: the stored name, else it with the RTP mark.
  int StoredRow() const { return storedRow_; }
  // The name a row stands for, without the RTP mark; empty for "(None)" and
  // for no row.
  ByteString NameAt(int row) const;

 private:
  std::vector<ByteString> lines_;  // as listed; an empty line is "(None)"
  CodePage codePage_;
  int storedRow_ = 0;
};

}  // namespace tessaly
