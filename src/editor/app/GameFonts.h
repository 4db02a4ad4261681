// The game's two font faces, "Brisk" and "BriskG", as the plug-in registers
// them from memory at start-up, and the preview font made from them.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace tessaly {

inline constexpr const char* kGameFontFace = "Brisk";
inline constexpr const char* kPreviewFontFace = "BriskG";
inline constexpr int kPreviewFontPixelHeight = 9;

// Adds the font file `data` to this process as the game face `face`; false
// when Qt finds no font in it (the face keeps what it had).
bool RegisterGameFont(const QString& face, const QByteArray& data);

// The family registered for `face`; empty when none was.
QString GameFontFamily(const QString& face);

// The preview font: "BriskG" at 9 pixels, without smoothing. Without a
// registered face it is the application font at that height.
QFont GameFont();

}  // namespace tessaly
