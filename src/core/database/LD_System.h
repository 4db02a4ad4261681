// The system record: the game's global settings (vehicles, title and window
// graphics, initial party, menu, music and sound effects, screen transitions)
// and some editor settings of the database pages, with the battle test party.
#pragma once

#include <array>

#include "core/database/LD_Sound.h"
#include "core/storage/Catalog.h"

namespace tessaly {

// One member of the battle test party; its ID is its position 1 to 4.
class TLcfTestPlayerItem final : public TCatalogItem {
 public:
  static constexpr int kSlots = 5;  // weapon, shield, armour, helmet, accessory

  explicit TLcfTestPlayerItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;

  // Item ID in slot 0 … 4; 0 outside.
  uint16_t Equipment(int slot) const;
  void SetEquipment(int slot, uint16_t itemId);

  int32_t actor = 1;
  int32_t level = 1;
  // The five slots and a word that stays 0. Each slot's chunk carries the
  // 32-bit value at the slot: the slot in the low half, the next slot in the
  // high half (the file format stores them this way).
  std::array<uint16_t, kSlots + 1> equipment{};
};

using TLcfTestPlayer = TTypedCatalog<TLcfTestPlayerItem>;

namespace savegeneration {
inline constexpr int32_t kOlderEdition = 2000;
inline constexpr int32_t kCurrent = 2003;
}  // namespace savegeneration

class TLcfSystem final : public TCatalogBaseItem {
 public:
  static constexpr int kMusicCount = 8;  // title, battle, battle end, inn, boat, ship, airship, game over
  static constexpr int kSoundCount = 12;
  static constexpr int kTransitionCount = 6;  // transfer, battle start, battle end: fade-out and fade-in each

  TLcfSystem() { ResetFields(); }
  const RecordSchema& Schema() const override;
  void ResetFields() override;

  // The party and the menu commands: an entry by index (0 outside the list),
  // storing 0 cuts the list at that index, any other value replaces the entry.
  uint16_t PartyMember(int index) const;
  void SetPartyMember(int index, uint16_t actorId);
  void SetPartySize(int count);
  uint16_t MenuCommand(int index) const;
  void SetMenuCommand(int index, uint16_t command);
  void SetMenuCommandCount(int count);

  // One more save of the database; called by the database before it writes its file.
  void CountSave() { ++saveCount; }

  int32_t saveGeneration = savegeneration::kOlderEdition;
  ByteString boatGraphic, shipGraphic, airshipGraphic;
  int32_t boatIndex = 0, shipIndex = 0, airshipIndex = 0;
  ByteString titleGraphic, gameOverGraphic, windowGraphic, battleSkinGraphic;
  int32_t partySize = 1;
  std::vector<uint16_t> party;
  int32_t menuCommandCount = 1;
  std::vector<uint16_t> menuCommands;
  std::array<TLcfMusic, kMusicCount> music;
  std::array<TLcfSound, kSoundCount> sounds;
  std::array<uint8_t, kTransitionCount> transitions{};
  int32_t windowBackground = 0;  // 0 stretch, 1 tiled
  int32_t font = 0;
  int32_t animationPreviewTarget = 1;
  uint8_t animationGrid = 1;
  ByteString troopPreviewBackdrop;
  TLcfTestPlayer testParty;
  int32_t saveCount = 0;
  int32_t battleTestTerrain = 1;
  int32_t battleTestFieldDepth = 0;
  int32_t battleTestFormation = 0;
  int32_t usableBy = 0;
  int32_t troopPreviewTerrain = 0;
  int32_t screenFrameShown = 0;
  ByteString screenFrameGraphic;
  bool flipBattleAssets = false;
  bool useTitleGraphic = true;
};

}  // namespace tessaly
