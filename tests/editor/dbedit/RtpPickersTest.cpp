// The graphic pickers of the database pages list the project's sheets, then
// the run-time package's, and store bare names; the screen frame picker of the
// System 2 page.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "PageDriving.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/ED_System2.h"
#include "editor/dbedit/SelAccessory.h"
#include "editor/dbedit/SelCBAGraphic.h"
#include "editor/dbedit/SelMonster.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::Find;

// A paletted picture: index 0 (the transparent colour, magenta) everywhere but
// the top left pixel, index 1 in `color`.
void WriteSheet(const fs::path& file, int width, int height, QRgb color) {
  fs::create_directories(file.parent_path());
  QImage sheet(width, height, QImage::Format_Indexed8);
  QList<QRgb> palette(256, qRgb(0, 0, 0));  // a full palette keeps the file at 8 bits a pixel
  palette[0] = qRgb(255, 0, 255);
  palette[1] = color;
  sheet.setColorTable(palette);
  sheet.fill(0);
  sheet.setPixel(0, 0, 1);
  ASSERT_TRUE(sheet.save(QString::fromStdString(file.string())));
}

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

// A project and a run-time package that both hold "Town" and each one more
// sheet, in every folder the pickers read.
class RtpPickersTest : public test::PageFixture {
 protected:
  RtpPickersTest() {
    for (const char* folder : {"Monster", "BattleCharSet", "BattleWeapon", "Frame"}) {
      WriteSheet(folder_.Path() / folder / "Town.bmp", 320, 240, qRgb(255, 0, 0));
      WriteSheet(folder_.Path() / folder / "Arena.bmp", 320, 240, qRgb(255, 0, 0));
      WriteSheet(rtp_.Path() / folder / "Town.bmp", 320, 240, qRgb(0, 0, 255));
      WriteSheet(rtp_.Path() / folder / "Castle.bmp", 320, 240, qRgb(0, 0, 255));
    }
    context_.rtpFolder = rtp_.Path();
    context_.resolver = FolderMaterialResolver({folder_.Path(), rtp_.Path()});
  }

  // Each picker over a stored name, with what it would store on OK.
  struct Picker {
    const char* what;
    std::function<std::unique_ptr<QDialog>(const ByteString& stored)> open;
    std::function<ByteString(const QDialog&)> choice;
  };
  std::vector<Picker> Pickers() {
    return {
        {"enemy graphic",
         [this](const ByteString& stored) {
           return std::make_unique<TFormSelMonster>(context_, MonsterGraphicChoice{stored, 0}, nullptr);
         },
         [](const QDialog& d) { return static_cast<const TFormSelMonster&>(d).Choice().name; }},
        {"battle graphic",
         [this](const ByteString& stored) {
           return std::make_unique<TFormSelCBAStandard>(context_, BattleGraphicChoice{stored, 0}, nullptr);
         },
         [](const QDialog& d) { return static_cast<const TFormSelCBAGraphic&>(d).Choice().name; }},
        {"battle weapon graphic",
         [this](const ByteString& stored) {
           return std::make_unique<TFormSelCBAWeapon>(context_, BattleGraphicChoice{stored, 0}, nullptr);
         },
         [](const QDialog& d) { return static_cast<const TFormSelCBAGraphic&>(d).Choice().name; }},
        {"screen frame",
         [this](const ByteString& stored) {
           return std::make_unique<TFormSelAccessory>(context_, stored, nullptr);
         },
         [](const QDialog& d) { return static_cast<const TFormSelAccessory&>(d).Choice(); }},
    };
  }

  test::ScratchFolder rtp_;
};

// Project sheets first, then the package's own with the mark; a name the
// package alone has opens on its marked line and is stored without the mark;
// a stored name found nowhere stays selected so that OK keeps it.
TEST_F(RtpPickersTest, ListsProjectThenPackageSheetsAndStoresBareNames) {
  const QStringList expected = {"(None)", "Arena", "Town", "Castle <RTP>"};
  struct Case {
    ByteString stored;
    QString selectedLine;
    ByteString choice;
  } cases[] = {
      {"", "(None)", ""},
      {"Town", "Town", "Town"},
      {"Castle", "Castle <RTP>", "Castle"},
      {"Ghost", "Ghost", "Ghost"},
  };
  for (const Picker& picker : Pickers()) {
    for (const Case& c : cases) {
      std::unique_ptr<QDialog> dialog = picker.open(c.stored);
      auto* list = Find<QListWidget>(*dialog, "ListBox1");
      QStringList lines = Lines(*list);
      if (c.stored == "Ghost") {
        ASSERT_EQ(lines.size(), expected.size() + 1) << picker.what;
        lines.removeLast();
      }
      EXPECT_EQ(lines, expected) << picker.what;
      ASSERT_NE(list->currentItem(), nullptr) << picker.what;
      EXPECT_EQ(list->currentItem()->text(), c.selectedLine) << picker.what << " " << c.stored;
      EXPECT_EQ(picker.choice(*dialog), c.choice) << picker.what << " " << c.stored;
    }
    std::unique_ptr<QDialog> dialog = picker.open("Town");
    Find<QListWidget>(*dialog, "ListBox1")->setCurrentRow(3);
    EXPECT_EQ(picker.choice(*dialog), "Castle") << picker.what;
  }
}

// A picker opens with the stored name's line six lines below the top.
TEST_F(RtpPickersTest, OpeningLineStandsSixLinesBelowTheTop) {
  for (int i = 10; i < 40; ++i)
    WriteSheet(folder_.Path() / "Frame" / ("Border" + std::to_string(i) + ".bmp"), 2, 2, qRgb(0, 0, 0));
  TFormSelAccessory dialog(context_, "Border30", nullptr);
  dialog.resize(400, 300);
  dialog.show();
  auto* list = Find<QListWidget>(dialog, "ListBox1");
  ASSERT_EQ(list->currentItem()->text(), QStringLiteral("Border30"));
  EXPECT_EQ(list->indexAt(QPoint(4, 4)).row(), list->currentRow() - 6);
}

// The preview of a package-only sheet comes from the package.
TEST_F(RtpPickersTest, PreviewsShowPackageSheets) {
  TFormSelMonster monster(context_, {"Castle", 0}, nullptr);
  ASSERT_FALSE(monster.PreviewImage().isNull());
  EXPECT_EQ(monster.PreviewImage().pixel(0, 0), qRgb(0, 0, 255));
  TFormSelMonster projectFirst(context_, {"Town", 0}, nullptr);
  EXPECT_EQ(projectFirst.PreviewImage().pixel(0, 0), qRgb(255, 0, 0));
}

// The frame covers the 320 × 240 screen; its transparent colour shows the
// grey backdrop, not magenta; "(None)" shows the backdrop alone.
TEST_F(RtpPickersTest, FramePreviewShowsTheBackdropThroughTheTransparentColour) {
  TFormSelAccessory dialog(context_, "Town", nullptr);
  const QImage& screen = dialog.PreviewImage();
  ASSERT_EQ(screen.size(), QSize(320, 240));
  EXPECT_EQ(screen.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(screen.pixel(160, 120), qRgb(128, 128, 128));
  EXPECT_EQ(screen.pixel(319, 239), qRgb(128, 128, 128));
  Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(0);
  EXPECT_EQ(dialog.PreviewImage().pixel(0, 0), qRgb(128, 128, 128));
  EXPECT_EQ(dialog.Choice(), "");
}

// "Screen Frame" opens the frame picker: OK stores the bare name, Cancel
// changes nothing.
TEST_F(RtpPickersTest, System2PageStoresThePickedFrame) {
  auto page = std::make_unique<TFormEDSystem2>(context_, 15, nullptr);
  page->OnModified = [this] { ++modified_; };
  page->show();
  auto pick = [&](int row, bool ok) {
    test::AnswerNextModal(
        [&](QWidget* modal) {
          ASSERT_EQ(modal->objectName(), QStringLiteral("FormSelAccessory"));
          EXPECT_EQ(modal->windowTitle(), QStringLiteral("Graphic Frames"));
          Find<QListWidget>(*modal, "ListBox1")->setCurrentRow(row);
          Find<QPushButton>(*modal, ok ? "ButtonOk" : "ButtonCancel")->click();
        },
        [&] { Find<TDashBox>(*page, "DashBoxFrame")->Button()->click(); });
  };
  pick(3, false);
  EXPECT_EQ(database_.system.screenFrameGraphic, "");
  EXPECT_EQ(modified_, 0);
  pick(3, true);
  EXPECT_EQ(database_.system.screenFrameGraphic, "Castle");
  EXPECT_EQ(modified_, 1);
  pick(0, true);
  EXPECT_EQ(database_.system.screenFrameGraphic, "");
}

}  // namespace
}  // namespace tessaly
