/*
 * Connects the material picker dialogs to the shared picker services as lambdas that hold the
 * runtime data by reference, so callers pass only an owner widget and a choice struct. Each Pick
 * function converts stored byte names to list text, seeds its dialog, runs it modally over the
 * owner, and writes into the choice only on OK. On Cancel the choice stays untouched and false is
 * returned. The event graphic picker also packs upper-layer tiles into tileId, offset by
 * kFirstUpperTile.
 */
#include "editor/materials/MaterialPickers.h"

#include "core/database/DataBaseObj.h"
#include "core/database/LD_ChipSet.h"
#include "core/maps/LD_Map.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "editor/materials/MaterialFolders.h"
#include "editor/materials/SelGraphic.h"
#include "editor/materials/SelMusic.h"

namespace tessaly {

namespace {

// "(OFF)" in the pickers is an empty name for the callers.
QString AudioNameText(TRuntimeData& data, const std::string& bytes) {
  // An empty stored name and one already equal to kOffName both show as the off line, so the
  // picker opens on that line either way.
  return bytes.empty() || bytes == kOffName ? QString::fromLatin1(kOffName.data(), qsizetype(kOffName.size()))
                                            : MaterialNameText(data, bytes);
}
std::string AudioNameBytes(TRuntimeData& data, const std::string& text) {
  // The test runs on the picker's list text before any conversion, so only the exact off line
  // becomes an empty name. Every other name is converted to the project's code page.
  return text == kOffName ? std::string() : MaterialNameBytes(data, QString::fromStdString(text));
}

// Shared by every picker: the dialog is centred before exec so it opens over its owner, and only
// an accepted dialog counts as true.
template <class Picker>
bool RunModal(Picker& picker) {
  CenterOverOwner(&picker);
  return picker.exec() == QDialog::Accepted;
}

bool PickMusic(QWidget* owner, TRuntimeData& data, MusicChoice& choice) {
  // The music picker alone also receives the editor-wide TMaterialsMemory instance.
  TFormSelMusic picker(owner, data, TMaterialsMemory::Shared());
  picker.SetMusic({AudioNameText(data, choice.name).toStdString(), choice.fadeIn, choice.volume, choice.tempo,
                   choice.balance});
  if (!RunModal(picker)) return false;
  const PlayedMusic& music = picker.Music();
  // On OK the whole choice is replaced, so an off selection is stored as an empty name.
  choice = {AudioNameBytes(data, music.name), music.fadeIn, music.volume, music.tempo, music.balance};
  return true;
}

bool PickSound(QWidget* owner, TRuntimeData& data, SoundChoice& choice) {
  TFormSelSound picker(owner, data);
  picker.SetSound(
      {AudioNameText(data, choice.name).toStdString(), choice.volume, choice.tempo, choice.balance});
  if (!RunModal(picker)) return false;
  const PlayedSound& sound = picker.Sound();
  choice = {AudioNameBytes(data, sound.name), sound.volume, sound.tempo, sound.balance};
  return true;
}

bool PickFace(QWidget* owner, TRuntimeData& data, FaceChoice& choice) {
  TFormSelFace picker(owner, data);
  picker.SelectName(MaterialNameText(data, choice.name));
  // Clamped to 0..15, the sixteen 48x48 cells of the 192x192 face preview, so an out-of-range
  // stored index still opens on a cell.
  picker.SetIndex(std::clamp(choice.index, 0, 15));
  if (!RunModal(picker)) return false;
  choice = {MaterialNameBytes(data, picker.Name()), picker.Index()};
  return true;
}

// When the name is empty, a tileId at or above this value stands for upper tile (tileId -
// kFirstUpperTile).
constexpr int kFirstUpperTile = 10000;

bool PickCharacter(QWidget* owner, TRuntimeData& data, const TileSetImageSource& tileSet,
                   CharacterChoice& choice, bool allowTiles) {
  // The plain walking-graphic picker can only return a sheet name and index, so any tile id is
  // cleared.
  if (!allowTiles) {
    TFormSelChar picker(owner, data);
    picker.SelectName(MaterialNameText(data, choice.name));
    picker.SetIndex(std::clamp(choice.index, 0, 7));
    if (!RunModal(picker)) return false;
    choice.name = MaterialNameBytes(data, picker.Name());
    choice.index = picker.Index();
    choice.tileId = 0;
    return true;
  }
  TFormSelEvChar picker(owner, data, tileSet);
  // Example: an empty name with tileId 10050 opens on tile 50. A non-empty name or a tileId under
  // 10000 passes tile index 0 instead.
  const bool onTile = choice.name.empty() && choice.tileId >= kFirstUpperTile;
  picker.SetGraphic({MaterialNameText(data, choice.name), std::clamp(choice.index, 0, 7), choice.direction,
                     choice.pattern, onTile ? choice.tileId - kFirstUpperTile : 0});
  if (!RunModal(picker)) return false;
  const TFormSelEvChar::Graphic graphic = picker.Value();
  choice.name = MaterialNameBytes(data, graphic.name);
  choice.index = graphic.index;
  choice.direction = graphic.direction;
  choice.pattern = graphic.pattern;
  // The picker leaves the name empty for a tile line, so tile 50 is stored as 10050; a sheet
  // choice resets tileId to 0.
  choice.tileId = graphic.name.isEmpty() ? kFirstUpperTile + graphic.tileIndex : 0;
  return true;
}

bool PickGraphic(QWidget* owner, TRuntimeData& data, MaterialChoice& choice) {
  const GraphicPickerRow* row = GraphicPickerRowOf(choice.folder);
  // A folder without a graphic picker row opens nothing, returns false and leaves the choice
  // unchanged.
  if (!row) return false;
  TFormSelGraphic picker(owner, data, *row);
  picker.SelectName(MaterialNameText(data, choice.name));
  if (!RunModal(picker)) return false;
  choice.name = MaterialNameBytes(data, picker.Name());
  return true;
}

bool PickSystem(QWidget* owner, TRuntimeData& data, SystemChoice& choice) {
  // system2 only configures the picker and is never written back; only the name, window background
  // and font are.
  TFormSelSystem picker(owner, data, choice.system2);
  picker.SetOptions(choice.windowBackground, choice.font);
  picker.SelectName(MaterialNameText(data, choice.name));
  if (!RunModal(picker)) return false;
  choice.name = MaterialNameBytes(data, picker.Name());
  choice.windowBackground = picker.WindowBackground();
  choice.font = picker.Font();
  return true;
}

}  // namespace

TileSetImageSource MapTileSetImage(const TLcfDataBase& database, const TLcfMap& map) {
  // Captures database and map by reference, so both must outlive every call. The tile set is
  // looked up at each call, so a changed tileSetId is seen, and an unknown id yields an empty
  // image name.
  return [&database, &map]() -> std::string {
    const TLcfChipSetItem* tileSet = database.tileSets.FindById(map.tileSetId);
    return tileSet ? std::string(tileSet->graphic) : std::string();
  };
}

// data is captured by reference and must outlive services. tileSet is copied into the character
// picker's lambda.
void InstallMaterialPickers(PickerServices& services, TRuntimeData& data, TileSetImageSource tileSet) {
  services.pickMusic = [&data](QWidget* owner, MusicChoice& choice) {
    return PickMusic(owner, data, choice);
  };
  services.pickSound = [&data](QWidget* owner, SoundChoice& choice) {
    return PickSound(owner, data, choice);
  };
  services.pickFace = [&data](QWidget* owner, FaceChoice& choice) { return PickFace(owner, data, choice); };
  services.pickCharacter = [&data, tileSet](QWidget* owner, CharacterChoice& choice, bool allowTiles) {
    return PickCharacter(owner, data, tileSet, choice, allowTiles);
  };
  services.pickMaterial = [&data](QWidget* owner, MaterialChoice& choice) {
    return PickGraphic(owner, data, choice);
  };
  services.pickSystem = [&data](QWidget* owner, SystemChoice& choice) {
    return PickSystem(owner, data, choice);
  };
  services.testMusic = [&data](QWidget* owner) { OpenBgmTest(owner, data); };
}

void OpenBgmTest(QWidget* owner, TRuntimeData& data) {
  TFormSelMusic picker(owner, data, TMaterialsMemory::Shared());
  picker.SetTestMode();
  // The accept result is ignored, since test mode writes nothing back.
  RunModal(picker);
}

}  // namespace tessaly
