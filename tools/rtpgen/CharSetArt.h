// Walking sheets (CharSet, 288 × 256: eight characters of 3 patterns × 4
// directions) and the face sheets that match their people.
#pragma once

#include <vector>

#include "Figures.h"
#include "RtpWriter.h"

namespace rtpgen {

// The people of the sheets "Actor1" and "Actor2", in order; faces and
// battlers are drawn from the same looks.
const std::vector<PersonLook>& HeroLooks();

void WriteCharSets(const RtpWriter& out);
void WriteFaceSets(const RtpWriter& out);

}  // namespace rtpgen
