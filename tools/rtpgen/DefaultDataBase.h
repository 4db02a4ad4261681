// The default database of a new project (HEARTH.ldb.dat): a small starter game
// whose every picture, song and sound is a material of the run-time package.
#pragma once

#include <filesystem>

#include "core/database/DataBaseObj.h"

namespace rtpgen {

void BuildDefaultDataBase(tessaly::TLcfDataBase& database);
void WriteDefaultDataBase(const std::filesystem::path& file);

}  // namespace rtpgen
