/*
 * Writes the whole run-time package by giving one RtpWriter over the output root to each material
 * writer in turn: pictures first, then music and sounds.
 */
#include "Materials.h"

#include "BattleArt.h"
#include "CharSetArt.h"
#include "ChipSetArt.h"
#include "Music.h"
#include "RtpWriter.h"
#include "SceneArt.h"
#include "Sounds.h"
#include "SystemArt.h"

namespace rtpgen {

void WriteRuntimePackage(const std::filesystem::path& root) {
  RtpWriter out(root);
  WriteChipSets(out);
  WriteCharSets(out);
  WriteFaceSets(out);
  WriteSystemGraphics(out);
  WriteScenes(out);
  WriteBattleAnimations(out);
  WriteMonsters(out);
  WriteBattlers(out);
  WriteMusic(out);
  WriteSounds(out);
}

}  // namespace rtpgen
