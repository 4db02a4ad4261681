// The editor's class-modification table: records of classes to create or
// extend (overridden methods, added controls, handlers and message handlers).
// The editor's forms are built with their controls already, so the plug-in
// only reads the table, checks it is whole and reports each step.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kestrel {

struct ClassModificationReport {
  bool valid = false;
  std::vector<std::string> lines;  // the progress lines, in order
  std::string error;               // why the table is damaged
};

// Reads records until the 0 selector; a record that runs past the end of the
// bytes makes the table damaged.
ClassModificationReport ReadClassModifications(std::span<const uint8_t> table);

}  // namespace kestrel
