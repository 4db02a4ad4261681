#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QSlider>
#include <filesystem>

#include "PageDriving.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/ED_Monster.h"
#include "editor/dbedit/SelMonster.h"

namespace tessaly {
namespace {

using test::Find;

class MonsterPickerTest : public test::PageFixture {
 protected:
  MonsterPickerTest() {
    std::filesystem::create_directories(folder_.Path() / "Monster");
    // A 2 × 1 paletted sheet: a transparent pixel and a pure red one.
    QImage sheet(2, 1, QImage::Format_Indexed8);
    QList<QRgb> palette(256, qRgb(0, 0, 0));  // a full palette keeps the file at 8 bits a pixel
    palette[1] = qRgb(255, 0, 0);
    sheet.setColorTable(palette);
    sheet.setPixel(0, 0, 0);
    sheet.setPixel(1, 0, 1);
    EXPECT_TRUE(sheet.save(QString::fromStdString((folder_.Path() / "Monster" / "Slime.bmp").string())));
    EXPECT_TRUE(sheet.save(QString::fromStdString((folder_.Path() / "Monster" / "Bat.bmp").string())));
    context_.resolver = FolderMaterialResolver({folder_.Path()});
  }

  // Opens the page's graphic picker, lets `answer` drive it and returns the page.
  void PickOnPage(TFormEDMonster& page, const std::function<void(TFormSelMonster&)>& answer) {
    test::AnswerNextModal([&](QWidget* modal) { answer(*static_cast<TFormSelMonster*>(modal)); },
                          [&] { Find<TDashBox>(page, "DashBox1")->Button()->click(); });
  }
};

// OK stores the chosen sheet and hue in the enemy and shows the hue on the
// page; cancel leaves both as they were.
TEST_F(MonsterPickerTest, PageStoresTheChosenSheetAndHueOnOkOnly) {
  auto page = Open<TFormEDMonster>();
  const TLcfMonsterItem& enemy = *database_.enemies.FindById(1);
  const ByteString oldName = enemy.battlerGraphic;
  const int before = modified_;
  PickOnPage(*page, [](TFormSelMonster& dialog) {
    Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(2);  // (None), Bat, Slime
    Find<QSlider>(dialog, "TrackBarHue")->setValue(200);
    dialog.reject();
  });
  EXPECT_EQ(enemy.battlerGraphic, oldName);
  EXPECT_EQ(enemy.hue, 0);
  EXPECT_EQ(modified_, before);

  PickOnPage(*page, [&oldName](TFormSelMonster& dialog) {
    auto* list = Find<QListWidget>(dialog, "ListBox1");
    ASSERT_EQ(list->count(), oldName.empty() ? 3 : 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("(None)"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Bat"));
    list->setCurrentRow(2);
    Find<QSlider>(dialog, "TrackBarHue")->setValue(200);
    dialog.accept();
  });
  EXPECT_EQ(enemy.battlerGraphic, "Slime");
  EXPECT_EQ(enemy.hue, 200);
  EXPECT_GT(modified_, before);
  EXPECT_EQ(Find<TDialEdit>(*page, "DialEdit9")->Value(), 200);
}

// A stored sheet the folder no longer holds stays selected, so OK keeps it.
TEST_F(MonsterPickerTest, MissingStoredSheetSurvivesOk) {
  MonsterGraphicChoice choice{"Ghost", 30};
  TFormSelMonster dialog(context_, choice, nullptr);
  EXPECT_EQ(dialog.Choice().name, "Ghost");
  EXPECT_EQ(dialog.Choice().hue, 30);
  EXPECT_TRUE(dialog.PreviewImage().isNull());
}

// The preview shows the sheet at the chosen hue: unchanged at 0, the red pixel
// no longer red once the hue turns; index 0 stays transparent.
TEST_F(MonsterPickerTest, PreviewFollowsTheHue) {
  TFormSelMonster dialog(context_, {"Slime", 0}, nullptr);
  ASSERT_FALSE(dialog.PreviewImage().isNull());
  EXPECT_EQ(dialog.PreviewImage().pixel(1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(dialog.PreviewImage().pixel(0, 0)), 0);
  Find<QSlider>(dialog, "TrackBarHue")->setValue(120);
  EXPECT_NE(dialog.PreviewImage().pixel(1, 0), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(dialog.PreviewImage().pixel(1, 0)), 255);
}

}  // namespace
}  // namespace tessaly
