// The weapon preview of the item page: the item's battle animation in a loop
// and, beside it, the preview actor's battler in the pose or with the weapon
// sprite the weapon's battler settings choose; both timers run only while the
// preview is visible.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include "AnimationDriving.h"
#include "PageDriving.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/ED_Item.h"
#include "editor/dbedit/SelCBASkill.h"
#include "editor/dbedit/WeaponPreview.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;
using test::PickLine;
using test::WritePicture;
using Pose = TLcfBattleMyCharacterItem;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

// A sheet of three frames by eight rows of `cell` pixels, written by Qt: only
// row `row` is drawn, each of its frames filled in `colour` from `inset` pixels
// inside the frame's border; everything else is index 0 (transparent).
void WriteRowSheet(const std::filesystem::path& path, int cell, int row, QColor colour, int inset) {
  std::filesystem::create_directories(path.parent_path());
  QImage image(3 * cell, 8 * cell, QImage::Format_Indexed8);
  image.setColorCount(2);
  image.setColor(0, qRgb(255, 0, 255));
  image.setColor(1, colour.rgb());
  image.fill(0);
  for (int frame = 0; frame < 3; ++frame) {
    for (int y = inset; y < cell - inset; ++y) {
      for (int x = inset; x < cell - inset; ++x) image.setPixel(frame * cell + x, row * cell + y, 1);
    }
  }
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

BattlerLayer PoseCell(const char* graphic, int frame, int row) {
  return {"BattleCharSet", graphic, RectXYWH(frame * 48, row * 48, 48, 48)};
}

BattlerLayer WeaponCell(const char* graphic, int frame, int row) {
  return {"BattleWeapon", graphic, RectXYWH(frame * 64, row * 64, 64, 64)};
}

TEST(WeaponBattlerFrames, FollowTheDisplayKindAndTheChosenEntry) {
  TLcfAnimation2Item battler(1);
  battler.poses.FindById(1)->graphic = "idle";
  battler.poses.FindById(1)->position = 0;
  battler.poses.FindById(kWeaponPoseId)->graphic = "knight";
  battler.poses.FindById(kWeaponPoseId)->position = 3;
  battler.poses.FindById(5)->graphic = "knight";
  battler.poses.FindById(5)->position = 6;
  battler.poses.FindById(6)->graphic = "knight";
  battler.poses.FindById(6)->kind = Pose::kBattleAnimation;
  battler.weapons.FindById(1)->graphic = "sword";
  battler.weapons.FindById(1)->position = 1;
  battler.weapons.FindById(2)->position = 4;  // no sheet

  auto withWeapon = [](int frame) {
    return WeaponBattlerFrame{PoseCell("knight", frame, 3), WeaponCell("sword", frame, 1)};
  };
  auto pose = [](const char* graphic, int row) {
    return std::vector<WeaponBattlerFrame>{
        {PoseCell(graphic, 0, row)}, {PoseCell(graphic, 1, row)}, {PoseCell(graphic, 2, row)}};
  };
  struct Case {
    const char* what;
    int32_t displayKind;
    int32_t chosen;  // list position after "(None)", -1 for none
    std::vector<WeaponBattlerFrame> frames;
  } cases[] = {
      {"weapon over the right hand pose", 0, 0, {withWeapon(0), withWeapon(1), withWeapon(2)}},
      {"no weapon", 0, -1, pose("knight", 3)},
      {"a weapon without a sheet", 0, 1, pose("knight", 3)},
      {"a weapon beyond the list", 0, 40, pose("knight", 3)},
      {"the fifth pose", 1, 4, pose("knight", 6)},
      {"no pose: idle", 1, -1, pose("idle", 0)},
      {"a pose drawn from a battle animation", 1, 5, {}},
      {"a pose without a sheet", 1, 7, {}},
  };
  for (const Case& c : cases) {
    TLcfCBADataItem setting(1);
    setting.displayKind = c.displayKind;
    setting.weaponAnimation = c.chosen;
    EXPECT_EQ(WeaponBattlerFrames(battler, setting), c.frames) << c.what;
  }

  // A weapon without a battler pose to hold it still shows the weapon.
  battler.poses.FindById(kWeaponPoseId)->graphic.clear();
  TLcfCBADataItem setting(1);
  EXPECT_EQ(WeaponBattlerFrames(battler, setting),
            (std::vector<WeaponBattlerFrame>{
                {WeaponCell("sword", 0, 1)}, {WeaponCell("sword", 1, 1)}, {WeaponCell("sword", 2, 1)}}));
}

TEST(WeaponBattlerFrames, ThePreviewActorsSettingIsFoundByItsListPosition) {
  TLcfItemItem item(1);
  item.battlerSettings.Resize(3);
  struct Case {
    int32_t previewActor;
    int actorCount;
    int32_t entryId;  // 0: none
  } cases[] = {{-1, 3, 1}, {0, 3, 1}, {2, 3, 3}, {3, 3, 0}, {-1, 0, 0}, {3, 5, 0}};
  for (const Case& c : cases) {
    item.previewActor = c.previewActor;
    const TLcfCBADataItem* setting = PreviewActorSetting(item, c.actorCount);
    EXPECT_EQ(setting ? setting->Id() : 0, c.entryId) << c.previewActor << " of " << c.actorCount;
  }
}

class WeaponPreviewTest : public test::PageFixture {
 protected:
  WeaponPreviewTest() {
    // Animations 1 and 2: one frame, one cell on the origin, from a red or a green sheet.
    WritePicture(folder_ / "Battle" / "red.png", 480, 480, kRed.rgb());
    WritePicture(folder_ / "Battle" / "green.png", 480, 480, kGreen.rgb());
    for (int32_t id : {1, 2}) {
      TLcfAnimationItem& animation = *database_.animations.FindById(id);
      animation.graphic = id == 1 ? "red" : "green";
      animation.SetFrameCount(1);
      animation.Frame(1)->cells.Append();
    }
    // Battler 1 holds a sword (a small white square in the middle of its
    // frame) in its right hand pose (blue, row 2); battler 2's fourth pose is
    // yellow (row 5).
    WriteRowSheet(folder_ / "BattleCharSet" / "knight.png", 48, 2, kBlue, 0);
    WriteRowSheet(folder_ / "BattleCharSet" / "mage.png", 48, 5, kYellow, 0);
    WriteRowSheet(folder_ / "BattleWeapon" / "sword.png", 64, 1, kWhite, 24);
    context_.resolver = FolderMaterialResolver({folder_.Path()});
    TLcfAnimation2Item& knight = *database_.battlerAnimations.FindById(1);
    knight.poses.FindById(kWeaponPoseId)->graphic = "knight";
    knight.poses.FindById(kWeaponPoseId)->position = 2;
    knight.weapons.FindById(1)->graphic = "sword";
    knight.weapons.FindById(1)->position = 1;
    knight.speed = TLcfAnimation2Item::kFast;
    TLcfAnimation2Item& mage = *database_.battlerAnimations.FindById(2);
    mage.poses.FindById(4)->graphic = "mage";
    mage.poses.FindById(4)->position = 5;

    // The weapon (item 1): actor 1 swings the sword, actor 2 shows the mage's fourth pose.
    TLcfItemItem& weapon = *database_.items.FindById(1);
    weapon.battleAnimation = 1;
    weapon.battlerSettings.Resize(3);
    TLcfCBADataItem& first = *weapon.battlerSettings.FindById(1);
    first.battlerAnimation = 1;
    first.displayKind = 0;
    first.weaponAnimation = 0;
    TLcfCBADataItem& second = *weapon.battlerSettings.FindById(2);
    second.battlerAnimation = 2;
    second.displayKind = 1;
    second.weaponAnimation = 3;
  }

  // The colour at the battle picture's origin once the loop reaches frame 1.
  static QColor OriginOfFirstFrame(TAnimationPreview& preview) {
    while (preview.PictureIndex() != 0) preview.Tick();
    return preview.Picture().pixelColor(kBattlePictureOrigin.x, kBattlePictureOrigin.y);
  }
};

TEST_F(WeaponPreviewTest, ShowsTheItemsAnimationAndThePreviewActorsBattler) {
  auto page = Open<TFormEDItem>();
  auto* animation = Find<TAnimationPreview>(*page, "AnimationPreview");
  auto* battler = Find<TWeaponBattlerPreview>(*page, "WeaponBattlerPreview");
  ASSERT_TRUE(animation->isVisible());
  EXPECT_TRUE(animation->Playing());
  EXPECT_EQ(animation->PictureIndex(), -kPlayLeadFrames);
  EXPECT_EQ(OriginOfFirstFrame(*animation), kRed);

  // No actor chosen yet: the first actor's sword over the right hand pose.
  QImage frame = battler->Frame();
  ASSERT_EQ(frame.size(), QSize(64, 64));
  EXPECT_EQ(frame.pixelColor(32, 32), kWhite);  // the sword
  EXPECT_EQ(frame.pixelColor(12, 32), kBlue);   // the battler around it
  EXPECT_EQ(frame.pixelColor(4, 32).alpha(), 0);
  EXPECT_EQ(battler->FrameTimeMs(), 80);

  // Another animation: the loop starts over with its cells.
  const int before = modified_;
  PickLine(Find<QWidget>(*page, "ComboBox4"), 1);
  EXPECT_GT(modified_, before);
  EXPECT_EQ(animation->PictureIndex(), -kPlayLeadFrames);
  EXPECT_EQ(OriginOfFirstFrame(*animation), kGreen);

  // The second actor, chosen in the battler settings: the mage's fourth pose.
  test::AnswerNextModal(
      [](QWidget* modal) {
        auto& dialog = *static_cast<TFormSelCBASkill*>(modal);
        Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(1);
        dialog.accept();
      },
      [&] { Find<QPushButton>(*page, "ButtonCBA")->click(); });
  EXPECT_EQ(page->Item()->previewActor, 1);
  frame = battler->Frame();
  EXPECT_EQ(frame.pixelColor(32, 32), kYellow);
  EXPECT_EQ(frame.pixelColor(12, 32), kYellow);

  // An actor whose battler animation is missing shows nothing.
  page->Item()->battlerSettings.FindById(2)->battlerAnimation = 9;
  page->SelectNextRecord();
  page->SelectPrevRecord();
  EXPECT_TRUE(battler->Frame().isNull());
  EXPECT_FALSE(battler->Running());
}

TEST_F(WeaponPreviewTest, TimersRunOnlyWhileThePreviewIsVisible) {
  auto page = Open<TFormEDItem>();
  auto* animation = Find<TAnimationPreview>(*page, "AnimationPreview");
  auto* battler = Find<TWeaponBattlerPreview>(*page, "WeaponBattlerPreview");
  EXPECT_TRUE(animation->Running());
  EXPECT_TRUE(battler->Running());

  page->hide();
  EXPECT_FALSE(animation->Running());
  EXPECT_FALSE(battler->Running());
  page->show();
  EXPECT_TRUE(animation->Running());
  EXPECT_TRUE(battler->Running());

  // Armour has no weapon preview: its box hides and both loops stop.
  Choose(Find<QWidget>(*page, "ComboBox1"), TLcfItemItem::kShield);
  EXPECT_FALSE(animation->isVisible());
  EXPECT_FALSE(animation->Running());
  EXPECT_FALSE(battler->Running());
  Choose(Find<QWidget>(*page, "ComboBox1"), TLcfItemItem::kWeapon);
  EXPECT_TRUE(animation->Running());
  EXPECT_TRUE(battler->Running());
}

}  // namespace
}  // namespace tessaly
