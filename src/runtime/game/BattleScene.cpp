/*
 * Builds the battle test screen once in the constructor and afterwards only draws it. The troop
 * and terrain are resolved first, because both the background pictures and the enemy placement
 * depend on the terrain. texts_ then gets the troop line, followed by the test party. Draw paints
 * the background back to front, then the enemies farthest first, then the window skin; the texts
 * are handed out through Texts().
 */
#include "runtime/game/BattleScene.h"

#include <algorithm>

namespace tessaly::runtime {

namespace {

// The terrain the battle is fought on: the one named with field depth option 0.
const TLcfGroundItem* BattleTerrain(const TLcfDataBase& database, const BattleTestSetup& setup) {
  // Any other field depth gives no terrain. The background then falls back to the system's troop
  // preview backdrop, and automatic placement gets no perspective.
  return setup.fieldDepth == 0 ? database.terrain.FindById(setup.terrainId) : nullptr;
}

}  // namespace

TBattleScene::TBattleScene(const GameProject& project, const TWindowSkin& skin, const BattleTestSetup& setup)
    : skin_(skin) {
  const TLcfDataBase& database = project.Database();
  const TLcfMonGroupItem* troop = database.troops.FindById(setup.troopId);
  if (!troop) {
    throw GameProjectError("Troop " + std::to_string(setup.troopId) + " does not exist in the database.");
  }
  const TLcfGroundItem* terrain = BattleTerrain(database, setup);
  LoadBackground(project, terrain);
  PlaceEnemies(project, *troop, setup, terrain);
  texts_.push_back(
      {8, 4, project.Text(FormatListEntry(troop->Id(), troop->name)), SceneText::Style::Normal, false});
  ListParty(project);
}

void TBattleScene::LoadBackground(const GameProject& project, const TLcfGroundItem* terrain) {
  std::vector<std::pair<const char*, ByteString>> pictures;
  // A layered terrain gives its back picture, then its front one when shown, both from the Frame
  // folder. Any other terrain gives a single backdrop.
  if (terrain && terrain->backgroundKind == TLcfGroundItem::kLayers) {
    pictures.push_back({"Frame", terrain->backGraphic});
    if (terrain->frontShown) pictures.push_back({"Frame", terrain->frontGraphic});
  } else if (terrain) {
    pictures.push_back({"Backdrop", terrain->battleBackground});
  } else {
    pictures.push_back({"Backdrop", project.Database().system.troopPreviewBackdrop});
  }
  for (const auto& [folder, name] : pictures) {
    // Empty names are skipped, so background_ may stay empty or hold only the front picture.
    if (name.empty()) continue;
    auto sheet = std::make_unique<TPrismSheet>();
    project.LoadSheet(folder, name, *sheet);
    // Only the first picture loaded is opaque; each later one is transparent over it.
    sheet->SetTransparent(!background_.empty());
    background_.push_back(std::move(sheet));
  }
}

void TBattleScene::PlaceEnemies(const GameProject& project, const TLcfMonGroupItem& troop,
                                const BattleTestSetup& setup, const TLcfGroundItem* terrain) {
  std::optional<BattleFieldPerspective> perspective;
  if (terrain)
    perspective = BattleFieldPerspective{double(terrain->fieldTop), double(terrain->fieldAngle),
                                         double(terrain->fieldWidth)};
  // At most eight members are looked at. This capped count, with hidden and skipped members
  // included, is what automatic placement receives, so a skipped member still keeps its index
  // slot.
  const int count = std::min(troop.members.Count(), 8);
  for (int index = 0; index < count; ++index) {
    const TLcfMonGroupMonsterItem& member = *troop.members.ItemAt(index);
    const TLcfMonsterItem* enemy = project.Database().enemies.FindById(member.enemy);
    if (member.hidden || !enemy || enemy->battlerGraphic.empty()) continue;
    BattleEnemy placed{member.enemy, member.x, 0, std::make_unique<TPrismSheet>()};
    project.LoadSheet("Monster", enemy->battlerGraphic, *placed.sheet);
    placed.sheet->RotateHue(enemy->hue);
    placed.sheet->SetTransparent(true);
    if (enemy->transparent) placed.sheet->SetOpacity(160);
    const int height = placed.sheet->Height();
    if (troop.arrangement == TLcfMonGroupItem::kAutomatic) {
      const BattleFieldPerspective* field = perspective ? &*perspective : nullptr;
      placed.centreX = AutoEnemyX(setup.formation, setup.fieldDepth, 0, index, count, field);
      placed.bottom = AutoEnemyY(setup.formation, setup.fieldDepth, index, count, field);
    } else {
      // Manual placement keeps member.x as the centre and reads member.y as the picture's middle:
      // y 100 with a 60 pixel high picture gives a bottom edge of 130.
      placed.bottom = member.y + height / 2;
    }
    enemies_.push_back(std::move(placed));
  }
  // The nearest enemy is drawn last; of two at the same depth the later member first.
  std::reverse(enemies_.begin(), enemies_.end());
  // With two members at bottom 120, the reverse puts member 1 before member 0, and the stable sort
  // keeps that order.
  std::stable_sort(enemies_.begin(), enemies_.end(),
                   [](const BattleEnemy& a, const BattleEnemy& b) { return a.bottom < b.bottom; });
}

void TBattleScene::ListParty(const GameProject& project) {
  const TLcfDataBase& database = project.Database();
  int line = 0;
  for (const TLcfTestPlayerItem& member : database.system.testParty) {
    const TLcfPlayerItem* actor = database.actors.FindById(member.actor);
    // A missing actor uses no line. After four lines the rest are skipped, though the loop still
    // runs to the end.
    if (!actor || line >= 4) continue;
    const std::string text = project.Text(actor->name) + "  Lv " + std::to_string(member.level);
    texts_.push_back(
        {kStatusRect.left + 16, kStatusRect.top + 10 + 16 * line++, text, SceneText::Style::Normal, false});
  }
}

void TBattleScene::Draw(TPrismBoard& screen) {
  screen.Clear();
  for (const auto& sheet : background_) screen.DrawSheet(0, 0, sheet->BoundsRect(), *sheet);
  for (const BattleEnemy& enemy : enemies_) {
    const int width = enemy.sheet->Width(), height = enemy.sheet->Height();
    // The sheet is centred on centreX with its bottom edge on bottom: centreX 160, width 64,
    // bottom 130 and height 60 put its top-left at (128, 70).
    screen.DrawSheet(enemy.centreX - width / 2, enemy.bottom - height, enemy.sheet->BoundsRect(),
                     *enemy.sheet);
  }
  // Drawn last, so the window covers any enemy that reaches into the status area.
  skin_.Draw(screen, kStatusRect);
}

}  // namespace tessaly::runtime
