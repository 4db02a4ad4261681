// The picture commands of tessaly-cli: render-map and convert.
#pragma once

#include <filesystem>

namespace tessaly::cli {

// Draws map `mapId` of the project with its tile set at `cellSize` pixels per
// tile and writes the picture (format by extension). Materials are looked up in
// the project, then in `rtpFolder`. Throws on any failure.
void RenderMap(const std::filesystem::path& project, int mapId, const std::filesystem::path& out,
               int cellSize, const std::filesystem::path& rtpFolder);

// Converts between BMP, PNG and XYZ (input by content, output by extension).
void ConvertImage(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace tessaly::cli
