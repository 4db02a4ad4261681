#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "PageDriving.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/ED_CBA.h"
#include "editor/dbedit/SelCBAGraphic.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;

class BattleGraphicPickerTest : public test::PageFixture {
 protected:
  BattleGraphicPickerTest() {
    // 144 × 384 battle sheet and 192 × 512 weapon sheet: index 0 everywhere but
    // the third row (row 2), which is palette index 1, pure red.
    Write("BattleCharSet", "Fighter", 48);
    Write("BattleWeapon", "Axe", 64);
    context_.resolver = FolderMaterialResolver({folder_.Path()});
  }
  void Write(const char* folder, const char* name, int cell) {
    std::filesystem::create_directories(folder_.Path() / folder);
    QImage sheet(3 * cell, 8 * cell, QImage::Format_Indexed8);
    QList<QRgb> palette(256, qRgb(0, 0, 0));  // a full palette keeps the file at 8 bits a pixel
    palette[1] = qRgb(255, 0, 0);
    sheet.setColorTable(palette);
    sheet.fill(0);
    for (int y = 2 * cell; y < 3 * cell; ++y)
      for (int x = 0; x < 3 * cell; ++x) sheet.setPixel(x, y, 1);
    const auto path = folder_.Path() / folder / (std::string(name) + ".bmp");
    EXPECT_TRUE(sheet.save(QString::fromStdString(path.string())));
  }
};

// The preview cuts the chosen row's three frames out of the sheet.
TEST_F(BattleGraphicPickerTest, PreviewShowsTheChosenRow) {
  struct Case {
    bool weapon;
    int cell;
  } cases[] = {{false, 48}, {true, 64}};
  for (const Case& c : cases) {
    std::unique_ptr<TFormSelCBAGraphic> dialog;
    if (c.weapon)
      dialog = std::make_unique<TFormSelCBAWeapon>(context_, BattleGraphicChoice{"Axe", 2}, nullptr);
    else
      dialog = std::make_unique<TFormSelCBAStandard>(context_, BattleGraphicChoice{"Fighter", 2}, nullptr);
    const QImage& image = dialog->PreviewImage();
    ASSERT_FALSE(image.isNull()) << c.weapon;
    EXPECT_EQ(image.size(), QSize(3 * c.cell, c.cell));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3 * c.cell - 1, c.cell - 1), qRgb(255, 0, 0));
    Choose(Find<QWidget>(*dialog, "ComboBox1"), 0);
    EXPECT_EQ(qAlpha(dialog->PreviewImage().pixel(0, 0)), 0);  // row 0: index 0, transparent
  }
}

// "&Set" on a weapon or pose row stores the sheet and row on OK, shows the
// sheet's name in the row and marks the page; cancel changes nothing.
TEST_F(BattleGraphicPickerTest, SetButtonsStoreTheChosenSheetAndRow) {
  auto page = Open<TFormEDCBA>();
  const TLcfAnimation2Item& animation = *database_.battlerAnimations.FindById(1);
  struct Case {
    TCBAEntryRows* rows;
    const char* sheet;
    bool accept;
    std::function<const ByteString&()> graphic;
    std::function<int32_t()> position;
  } cases[] = {
      {page->Weapons(), "Axe", false,
       [&]() -> const ByteString& { return animation.weapons.FindById(2)->graphic; },
       [&] { return animation.weapons.FindById(2)->position; }},
      {page->Weapons(), "Axe", true,
       [&]() -> const ByteString& { return animation.weapons.FindById(2)->graphic; },
       [&] { return animation.weapons.FindById(2)->position; }},
      {page->Poses(), "Fighter", true,
       [&]() -> const ByteString& { return animation.poses.FindById(2)->graphic; },
       [&] { return animation.poses.FindById(2)->position; }},
  };
  for (const Case& c : cases) {
    const int before = modified_;
    test::AnswerNextModal(
        [&](QWidget* modal) {
          auto& dialog = *static_cast<QDialog*>(modal);
          Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(1);  // (None), then the sheet
          Choose(Find<QWidget>(dialog, "ComboBox1"), 5);
          c.accept ? dialog.accept() : dialog.reject();
        },
        [&] { Find<QPushButton>(*c.rows, "ButtonSet2")->click(); });
    EXPECT_EQ(c.graphic() == c.sheet, c.accept) << c.sheet;
    EXPECT_EQ(c.position() == 5, c.accept) << c.sheet;
    EXPECT_EQ(modified_ > before, c.accept) << c.sheet;
    const QList<QLabel*> labels = c.rows->findChildren<QLabel*>();
    EXPECT_EQ(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == c.sheet; }),
              c.accept);
  }
}

}  // namespace
}  // namespace tessaly
