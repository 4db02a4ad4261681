// The working list behind the switch and variable pickers: a copy of the names
// of a catalog, shown in groups of 20 IDs, edited and resized without touching
// the catalog until it is applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/Catalog.h"

namespace tessaly {

// A line of the picker: a group and a line within it.
struct GroupLine {
  int group = 0;
  int line = 0;
  bool operator==(const GroupLine&) const = default;
};

class TNamedIdWorkList {
 public:
  static constexpr int kGroupSize = 20;

  static TNamedIdWorkList FromCatalog(const TCatalog& catalog);
  explicit TNamedIdWorkList(std::vector<ByteString> names = {}) : names_(std::move(names)) {}

  int Count() const { return static_cast<int>(names_.size()); }
  int GroupCount() const { return (Count() + kGroupSize - 1) / kGroupSize; }
  int FirstId(int group) const { return group * kGroupSize + 1; }
  int LastId(int group) const;
  int LinesInGroup(int group) const { return LastId(group) - FirstId(group) + 1; }
  // "[ %.4d - %.4d ]"
  std::string GroupText(int group) const;

  bool HasId(int32_t id) const { return id >= 1 && id <= Count(); }
  const ByteString& Name(int32_t id) const { return names_.at(static_cast<size_t>(id - 1)); }
  void SetName(int32_t id, ByteString name) { names_.at(static_cast<size_t>(id - 1)) = std::move(name); }
  // Growing appends empty names; shrinking drops names from the end.
  void Resize(int count) { names_.resize(static_cast<size_t>(count)); }
  // Resizes the catalog by ID and copies every name into its record.
  void ApplyTo(TCatalog& catalog) const;

  static GroupLine PlaceOf(int32_t id) { return {(id - 1) / kGroupSize, (id - 1) % kGroupSize}; }
  static int32_t IdAt(GroupLine at) { return at.group * kGroupSize + at.line + 1; }
  // F4: one line up, from a group's first line to the previous group's last.
  GroupLine StepBack(GroupLine at) const;
  // F5: one line down, from a group's last line to the next group's first.
  GroupLine StepForward(GroupLine at) const;

 private:
  std::vector<ByteString> names_;
};

}  // namespace tessaly
