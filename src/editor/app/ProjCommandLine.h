// The editor's command line may name a project folder ("tessaly ~/Games/MyGame"):
// start-up then opens that project, as it reopens the last one.
#pragma once

#include <QStringList>
#include <string_view>

namespace tessaly {

class TRuntimeData;

inline constexpr std::string_view kNotAProjectText = "The folder %s is not a project folder.";

// With a project folder as the first argument, makes its parent the project
// base folder and the folder the project opened at start-up; returns true.
// Anything else named there is reported and left alone; without an argument
// nothing happens.
bool ApplyProjectArgument(const QStringList& arguments, TRuntimeData& data);

}  // namespace tessaly
