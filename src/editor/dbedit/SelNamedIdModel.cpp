/*
 * Maps 1-based IDs to index id-1 of the name vector, in groups of kGroupSize, with the last group
 * cut short at Count(). StepBack and StepForward move one line and cross group edges.
 */
#include "editor/dbedit/SelNamedIdModel.h"

#include <algorithm>
#include <cstdio>

namespace tessaly {

TNamedIdWorkList TNamedIdWorkList::FromCatalog(const TCatalog& catalog) {
  std::vector<ByteString> names;
  names.reserve(static_cast<size_t>(catalog.Count()));
  for (int i = 0; i < catalog.Count(); ++i) names.push_back(catalog.ItemAt(i)->name);
  return TNamedIdWorkList(std::move(names));
}

int TNamedIdWorkList::LastId(int group) const {
  // With 45 names, group 2 starts at 41, and 41+19=60 is clamped to 45.
  return std::min(FirstId(group) + kGroupSize - 1, Count());
}

std::string TNamedIdWorkList::GroupText(int group) const {
  char text[32];
  std::snprintf(text, sizeof text, "[ %.4d - %.4d ]", FirstId(group), LastId(group));
  return text;
}

void TNamedIdWorkList::ApplyTo(TCatalog& catalog) const {
  catalog.Resize(Count());
  // The catalog is resized first so Obtain finds a record for every id from 1 to Count().
  for (int32_t id = 1; id <= Count(); ++id) catalog.Obtain(id).name = Name(id);
}

GroupLine TNamedIdWorkList::StepBack(GroupLine at) const {
  if (at.line > 0) return {at.group, at.line - 1};
  if (at.group > 0) return {at.group - 1, LinesInGroup(at.group - 1) - 1};
  return at;
}

GroupLine TNamedIdWorkList::StepForward(GroupLine at) const {
  if (at.line + 1 < LinesInGroup(at.group)) return {at.group, at.line + 1};
  if (at.group + 1 < GroupCount()) return {at.group + 1, 0};
  return at;
}

}  // namespace tessaly
