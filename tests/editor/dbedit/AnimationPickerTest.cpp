// The animation picker and the preview boxes: OK returns the chosen ID, Cancel
// keeps the stored one, an ID beyond the list stays choosable, the previews
// draw the cells of the chosen animation from its sheet, still on the pages and
// playing in a loop in the picker, and the skill and item pages store a
// picked ID.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include "PageDriving.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/ED_Item.h"
#include "editor/dbedit/ED_Skill.h"
#include "editor/dbedit/SelAnimation.h"

namespace tessaly {
namespace {

using test::Find;
using test::PickLine;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// A 480 × 480 battle sheet: cell 0 red, cell 1 green, the rest transparent
// (index 0, magenta). Written by Qt, not by our own encoder.
void WriteBattleSheet(const std::filesystem::path& path) {
  QImage image(480, 480, QImage::Format_Indexed8);
  image.setColorCount(256);
  image.setColor(0, qRgb(255, 0, 255));
  image.setColor(1, kRed.rgb());
  image.setColor(2, kGreen.rgb());
  image.fill(0);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      image.setPixel(x, y, 1);
      image.setPixel(96 + x, y, 2);
    }
  }
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

class AnimationPickerTest : public test::PageFixture {
 protected:
  AnimationPickerTest() {
    std::filesystem::create_directories(folder_ / "Battle");
    WriteBattleSheet(folder_ / "Battle" / "burst.png");
    context_.resolver = FolderMaterialResolver({folder_.Path()});
    database_.animations.FindById(1)->name = "Slash";
    // Animation 2: frame 1 empty, frame 2 a green cell on the origin, frame 3 a
    // red cell 60 pixels right of it.
    TLcfAnimationItem& burst = *database_.animations.FindById(2);
    burst.name = "Burst";
    burst.graphic = "burst";
    burst.SetFrameCount(3);
    burst.Frame(2)->cells.Append().pattern = 1;
    TLcfAnimationCellItem& right = burst.Frame(3)->cells.Append();
    right.pattern = 0;
    right.x = 60;
  }

  // Opens the picker on `id`, lets `answer` drive it, and returns what the
  // run returned.
  bool Run(int32_t& id, const std::function<void(TFormSelAnimation&)>& answer) {
    bool accepted = false;
    test::AnswerNextModal([&](QWidget* modal) { answer(*static_cast<TFormSelAnimation*>(modal)); },
                          [&] { accepted = RunSelAnimation(context_, id, nullptr); });
    return accepted;
  }
};

TEST_F(AnimationPickerTest, OkReturnsTheChosenIdAndCancelKeepsTheStoredOne) {
  struct Case {
    const char* what;
    int32_t stored;
    int line;  // -1: leave the selection as it opened
    const char* button;
    bool accepted;
    int32_t result;
  } cases[] = {
      {"OK on another line", 1, 1, "ButtonOk", true, 2},
      {"Cancel after choosing", 1, 1, "ButtonCancel", false, 1},
      {"OK on the opening line", 2, -1, "ButtonOk", true, 2},
      {"OK on an ID beyond the list", 9, -1, "ButtonOk", true, 9},
      {"Cancel on an ID beyond the list", 9, 0, "ButtonCancel", false, 9},
  };
  for (const Case& c : cases) {
    int32_t id = c.stored;
    const bool accepted = Run(id, [&](TFormSelAnimation& picker) {
      if (c.line >= 0) Find<QListWidget>(picker, "ListBox1")->setCurrentRow(c.line);
      Find<QPushButton>(picker, c.button)->click();
    });
    EXPECT_EQ(accepted, c.accepted) << c.what;
    EXPECT_EQ(id, c.result) << c.what;
  }
}

TEST_F(AnimationPickerTest, ListsEveryAnimationAndAnIdBeyondTheListAfterThem) {
  TFormSelAnimation picker(context_, 9, nullptr);
  auto* list = Find<QListWidget>(picker, "ListBox1");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("0001:Slash"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("0002:Burst"));
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("0009:?"));
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(picker.Choice(), 9);

  TFormSelAnimation opened(context_, 2, nullptr);
  EXPECT_EQ(Find<QListWidget>(opened, "ListBox1")->count(), 2);
  EXPECT_EQ(Find<QListWidget>(opened, "ListBox1")->currentRow(), 1);
}

TEST_F(AnimationPickerTest, ThePickerPlaysTheSelectedAnimationInALoop) {
  TFormSelAnimation picker(context_, 2, nullptr);
  TAnimationPreview& preview = *picker.Preview();
  ASSERT_TRUE(preview.Playing());
  const QPoint origin(kBattlePictureOrigin.x, kBattlePictureOrigin.y);
  EXPECT_EQ(preview.PictureIndex(), -kPlayLeadFrames);  // ten empty pictures first, as Play has
  EXPECT_EQ(preview.Picture().size(), QSize(320, 240));
  for (int i = 0; i < kPlayLeadFrames + 1; ++i) preview.Tick();
  EXPECT_EQ(preview.PictureIndex(), 1);
  EXPECT_EQ(preview.Picture().pixelColor(origin), kGreen);
  EXPECT_EQ(preview.Picture().pixelColor(origin + QPoint(60, 0)), kBlack);
  preview.Tick();
  EXPECT_EQ(preview.Picture().pixelColor(origin), kBlack);
  EXPECT_EQ(preview.Picture().pixelColor(origin + QPoint(60, 0)), kRed);
  EXPECT_EQ(preview.Picture().pixelColor(origin + QPoint(60 + 48, 0)), kBlack);  // right of the cell
  // Three frames and ten empty pictures after them, then it starts over.
  for (int i = 0; i < 1 + kPlayLeadFrames; ++i) preview.Tick();
  EXPECT_EQ(preview.PictureIndex(), -kPlayLeadFrames);

  Find<QListWidget>(picker, "ListBox1")->setCurrentRow(0);  // "Slash": no sheet, no cells
  EXPECT_EQ(preview.PictureIndex(), -kPlayLeadFrames);
  for (int i = 0; i < kPlayLeadFrames + 1; ++i) preview.Tick();
  EXPECT_EQ(preview.Picture().pixelColor(origin), kBlack);
}

TEST_F(AnimationPickerTest, PlayingShowsTheScreenFlashAndTheStillBoxDoesNot) {
  TLcfAnimationTimingItem& flash = database_.animations.FindById(2)->timings.Append();
  flash.frame = 2;
  flash.flashScope = TLcfAnimationTimingItem::kScreen;
  flash.flashRed = 0;
  flash.flashGreen = 0;
  flash.flashBlue = 31;
  flash.flashStrength = 31;
  const QPoint corner(2, 2);  // the battle area's backdrop

  TFormSelAnimation picker(context_, 2, nullptr);
  for (int i = 0; i < kPlayLeadFrames + 1; ++i) picker.Preview()->Tick();
  const QColor flashed = picker.Preview()->Picture().pixelColor(corner);
  EXPECT_EQ(flashed.red(), 0);
  EXPECT_EQ(flashed.green(), 0);
  EXPECT_GT(flashed.blue(), 200);
  EXPECT_EQ(picker.Preview()->Picture().pixelColor(QPoint(2, 200)), kBlack);  // below the battle area

  std::unique_ptr<TAnimationPreview> still(NewPageAnimationPreview(context_, nullptr));
  still->ShowAnimation(database_.animations.FindById(2));
  EXPECT_EQ(still->Picture().pixelColor(corner), kBlack);
}

TEST_F(AnimationPickerTest, ThePageBoxShowsTheFirstFrameWithCellsAndNothingForAMissingAnimation) {
  std::unique_ptr<TAnimationPreview> box(NewPageAnimationPreview(context_, nullptr));
  box->ShowAnimation(database_.animations.FindById(2));
  EXPECT_FALSE(box->Playing());
  EXPECT_EQ(box->PictureIndex(), 1);
  const QImage picture = box->Picture();
  ASSERT_EQ(picture.size(), QSize(320, 160));
  const QPoint origin(kBattlePictureOrigin.x, kBattlePictureOrigin.y);
  EXPECT_EQ(picture.pixelColor(origin), kGreen);
  EXPECT_EQ(picture.pixelColor(origin - QPoint(47, 47)), kGreen);  // the cell's top-left pixel
  EXPECT_EQ(picture.pixelColor(origin - QPoint(49, 0)), kBlack);
  // The box shows the picture at 2/5 of its size.
  box->show();
  const QImage shown = box->grab(box->contentsRect()).toImage();
  EXPECT_EQ(shown.size(), QSize(128, 64));
  EXPECT_EQ(shown.pixelColor(64, 32), kGreen);
  EXPECT_EQ(shown.pixelColor(2, 2), kBlack);

  box->ShowAnimation(nullptr);
  EXPECT_EQ(box->Picture().pixelColor(origin), kBlack);
}

TEST_F(AnimationPickerTest, ThePreviewTargetIsTheSystemRecordsEnemy) {
  std::filesystem::create_directories(folder_ / "Monster");
  QImage monster(20, 10, QImage::Format_Indexed8);
  monster.setColorCount(2);
  monster.setColor(0, qRgb(255, 0, 255));
  monster.setColor(1, kBlue.rgb());
  monster.fill(1);
  ASSERT_TRUE(monster.save(QString::fromStdString((folder_ / "Monster" / "slime.png").string()), "PNG"));
  database_.enemies.Resize(2);
  database_.enemies.FindById(2)->battlerGraphic = "slime";
  database_.system.animationPreviewTarget = 2;
  TLcfAnimationItem& slash = *database_.animations.FindById(1);
  slash.scope = TLcfAnimationItem::kSingle;
  slash.yPosition = TLcfAnimationItem::kFeet;  // the target stands above the origin

  std::unique_ptr<TAnimationPreview> box(NewPageAnimationPreview(context_, nullptr));
  box->ShowAnimation(&slash);
  const QPoint origin(kBattlePictureOrigin.x, kBattlePictureOrigin.y);
  EXPECT_EQ(box->Picture().pixelColor(origin + QPoint(0, -5)), kBlue);
  EXPECT_EQ(box->Picture().pixelColor(origin + QPoint(0, 1)), kBlack);
  EXPECT_EQ(box->Picture().pixelColor(origin + QPoint(11, -5)), kBlack);
}

TEST_F(AnimationPickerTest, SkillAndItemPagesShowStoreAndKeepTheAnimationId) {
  struct Case {
    const char* page;
    std::function<std::unique_ptr<TFormDataListPage>()> open;
    int32_t& stored;
  } cases[] = {
      {"Skills", [this] { return Open<TFormEDSkill>(); }, database_.skills.FindById(1)->battleAnimation},
      {"Items", [this] { return Open<TFormEDItem>(); }, database_.items.FindById(1)->battleAnimation},
  };
  const QPoint origin(kBattlePictureOrigin.x, kBattlePictureOrigin.y);
  for (const Case& c : cases) {
    c.stored = 9;  // beyond the two animations
    modified_ = 0;
    std::unique_ptr<TFormDataListPage> page = c.open();
    auto* box = Find<TDashBox>(*page, "ComboBox4");
    auto* preview = Find<TAnimationPreview>(*page, "AnimationPreview");
    EXPECT_TRUE(box->isVisibleTo(page.get())) << c.page;
    EXPECT_EQ(box->Text(), QStringLiteral("0009:?")) << c.page;
    EXPECT_EQ(preview->Picture().pixelColor(origin), kBlack) << c.page;

    PickLine(box, 1, false);  // Cancel
    PickLine(box, 2);         // OK on the stored ID's own line
    EXPECT_EQ(c.stored, 9) << c.page;
    EXPECT_EQ(modified_, 0) << c.page;

    PickLine(box, 1);
    EXPECT_EQ(c.stored, 2) << c.page;
    EXPECT_EQ(modified_, 1) << c.page;
    EXPECT_EQ(box->Text(), QStringLiteral("0002:Burst")) << c.page;
    // The item page plays its animation: frame 2 comes after the lead-in.
    while (preview->Playing() && preview->PictureIndex() != 1) preview->Tick();
    EXPECT_EQ(preview->Picture().pixelColor(origin), kGreen) << c.page;
  }
}

}  // namespace
}  // namespace tessaly
