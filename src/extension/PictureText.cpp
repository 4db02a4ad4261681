/*
 * Builds the list texts of the three picture commands from a line's parameters, read through
 * PictureLine so that a missing index reads as 0. PictureCommandText picks the formatter by
 * command code. SpritesheetSettings reads the same spritesheet parameters that Show Picture
 * prints.
 */
#include "extension/PictureText.h"

#include <cstdio>

namespace kestrel {

namespace {

std::string Id4(int64_t id) {
  char text[24];
  // Zero-padded to four digits: 7 gives "0007", while 12345 stays "12345".
  std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(id));
  return text;
}

std::string Tenths(int64_t tenths) {
  const int64_t magnitude = tenths < 0 ? -tenths : tenths;
  // E.g. -15 gives "-1.5" and 5 gives "0.5".
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

class PictureLine {
 public:
  explicit PictureLine(std::span<const int32_t> params) : params_(params) {}
  int32_t P(size_t i) const { return i < params_.size() ? params_[i] : 0; }

  std::string Number() const { return P(17) == 1 ? "Variable [" + Id4(P(0)) + "]" : std::to_string(P(0)); }
  std::string Position() const {
    // Parameter 1 of 0 means literal coordinates in parameters 2 and 3; any other value means they
    // are variable IDs.
    if (P(1) == 0) return "(" + std::to_string(P(2)) + "," + std::to_string(P(3)) + ")";
    return "Variable [" + Id4(P(2)) + "][" + Id4(P(3)) + "]";
  }
  // Zoom and transparency given by variables.
  std::string VariableEffects() const {
    std::string out;
    if (P(20) == 1) out += ", V[" + Id4(P(5)) + "]";
    if (P(21) == 1) out += ", V[" + Id4(P(6)) + "]";
    return out;
  }

 private:
  std::span<const int32_t> params_;
};

std::string ShowPicture(const PictureLine& l, std::string_view file) {
  std::string out = "@> Show Picture: " + l.Number() + ", '" + std::string(file);
  // A nonzero parameter 19 names the variable whose value replaces the file name.
  out += l.P(19) != 0 ? "' <- V[" + Id4(l.P(19)) + "]" : std::string("'");
  out += ", " + l.Position();
  // A nonzero parameter 22 turns on the spritesheet; parameter 24 picks how parameter 25 is read.
  if (l.P(22) != 0) {
    switch (l.P(24)) {
      case 0:
        out += ", Spr. #" + std::to_string(l.P(25));
        break;
      case 1:
        out += ", Spr. V[" + Id4(l.P(25)) + "]";
        break;
      default:
        out += ", Anim. @" + std::to_string(l.P(25)) + (l.P(26) == 1 ? ", Once" : ", Loop");
        break;
    }
  }
  out += l.VariableEffects();
  // Layers are stored plus one so that 0 means none: a parameter 27 of 3 prints ", M2".
  if (l.P(27) > 0) out += ", M" + std::to_string(l.P(27) - 1);
  if (l.P(28) > 0) out += ", B" + std::to_string(l.P(28) - 1);
  if (l.P(29) != 0) out += ", Flags " + std::to_string(l.P(29));
  return out;
}

std::string MovePicture(const PictureLine& l) {
  return "@> Move Picture: " + l.Number() + ", " + l.Position() + l.VariableEffects() + ", @" +
         Tenths(l.P(14)) + "s" + (l.P(15) ? ", Wait" : "");
}

std::string ErasePicture(const PictureLine& l) {
  switch (l.P(1)) {
    case 0:
      return "@> Erase Picture: " + std::to_string(l.P(0));
    case 1:
      return "@> Erase Picture: Variable [" + Id4(l.P(0)) + "]";
    case 2:
      return "@> Erase Picture: " + std::to_string(l.P(0)) + ".." + std::to_string(l.P(2));
    default:
      return "@> Erase Picture: ";
  }
}

}  // namespace

SpritesheetSettings SpritesheetSettings::FromParams(std::span<const int32_t> params) {
  // Missing parameters read as 0, so a short line gives down 0 rather than the member default of
  // 1.
  auto p = [&](size_t i) { return i < params.size() ? params[i] : 0; };
  return {p(22), p(23), p(24), p(25), p(26)};
}

std::string SpritesheetSummary(const SpritesheetSettings& sheet) {
  if (sheet.across == 0) return {};
  std::string out = std::to_string(sheet.across) + "x" + std::to_string(sheet.down) + ", ";
  switch (sheet.frameKind) {
    case 0:
      return out + "Show #" + std::to_string(sheet.value);
    case 1:
      return out + "Show V[" + Id4(sheet.value) + "]";
    default:
      // E.g. a 4x2 sheet with kind 2, value 6 and erase set gives "4x2, Anim. interval 6, Once".
      return out + "Anim. interval " + std::to_string(sheet.value) +
             (sheet.eraseAfterAnimation ? ", Once" : ", Loop");
  }
}

std::string PictureCommandText(int32_t code, std::span<const int32_t> params, std::string_view file) {
  const PictureLine line(params);
  switch (code) {
    case 11110:
      return ShowPicture(line, file);
    case 11120:
      return MovePicture(line);
    case 11130:
      return ErasePicture(line);
    default:
      return {};
  }
}

}  // namespace kestrel
