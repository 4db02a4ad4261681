#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <filesystem>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/SelBattle.h"

namespace tessaly {
namespace {

using test::Find;

// An 8-bit sheet of `size` × `size` pixels, transparent but for a 2 × 2 red
// square at (4, 4).
void WriteSheet(const std::filesystem::path& file, int size) {
  std::filesystem::create_directories(file.parent_path());
  QImage sheet(size, size, QImage::Format_Indexed8);
  QList<QRgb> palette(256, qRgb(0, 0, 0));  // a full palette keeps the file at 8 bits a pixel
  palette[1] = qRgb(255, 0, 0);
  sheet.setColorTable(palette);
  sheet.fill(0);
  for (int y = 4; y < 6; ++y) {
    for (int x = 4; x < 6; ++x) sheet.setPixel(x, y, 1);
  }
  EXPECT_TRUE(sheet.save(QString::fromStdString(file.string())));
}

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
  return lines;
}

// The project holds "Spark" in "Battle"; the run-time package holds "Spark"
// and "Blade" in "Battle" and "Nova" in "Battle2".
class AnimationGraphicPickerTest : public test::DbEditProject {
 protected:
  AnimationGraphicPickerTest() {
    WriteSheet(folder_ / "Battle" / "Spark.bmp", 480);
    WriteSheet(rtp_ / "Battle" / "Spark.bmp", 480);
    WriteSheet(rtp_ / "Battle" / "Blade.bmp", 480);
    WriteSheet(rtp_ / "Battle2" / "Nova.bmp", 640);
    context_.rtpFolder = rtp_;
    context_.resolver = FolderMaterialResolver({folder_.Path(), rtp_});
  }

  std::filesystem::path rtp_ = folder_ / "rtp";
};

TEST_F(AnimationGraphicPickerTest, TabsListBothFoldersWithRtpMarksAndHalfSizePreviews) {
  TFormSelBattle picker(context_, {"Spark", false}, nullptr);
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("Animation Graphic"));
  auto* tabs = Find<QTabBar>(picker, "TabControl1");
  auto* list = Find<QListWidget>(picker, "ListBox1");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("480x480 Graphics"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("640x640 Graphics"));
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Lines(*list), (QStringList{"Spark", "Blade <RTP>"}));
  EXPECT_EQ(list->currentRow(), 0);
  ASSERT_EQ(picker.PreviewImage().size(), QSize(240, 240));
  EXPECT_EQ(picker.PreviewImage().pixel(2, 2), qRgb(255, 0, 0));  // the square at half size
  EXPECT_EQ(qAlpha(picker.PreviewImage().pixel(0, 0)), 0);

  tabs->setCurrentIndex(1);
  EXPECT_EQ(Lines(*list), (QStringList{"Nova <RTP>"}));
  EXPECT_EQ(list->currentRow(), 0);
  ASSERT_EQ(picker.PreviewImage().size(), QSize(320, 320));
  EXPECT_EQ(picker.PreviewImage().pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(picker.Choice().name, "Nova");  // without the mark
  EXPECT_TRUE(picker.Choice().large);
}

TEST_F(AnimationGraphicPickerTest, OkReturnsNameAndSizeAndCancelKeepsTheChoice) {
  for (bool ok : {false, true}) {
    AnimationGraphicChoice choice{"Spark", false};
    bool result = !ok;
    test::AnswerNextModal(
        [ok](QWidget* modal) {
          Find<QTabBar>(*modal, "TabControl1")->setCurrentIndex(1);
          ok ? static_cast<QDialog*>(modal)->accept() : static_cast<QDialog*>(modal)->reject();
        },
        [&] { result = RunSelBattle(context_, choice, nullptr); });
    EXPECT_EQ(result, ok);
    EXPECT_EQ(choice.name, ok ? "Nova" : "Spark");
    EXPECT_EQ(choice.large, ok);
  }
}

// The picker opens on the tab of the stored size, on the stored name with or
// without the RTP mark; a name neither folder holds stays choosable.
TEST_F(AnimationGraphicPickerTest, OpensOnTheStoredSheetAndKeepsAMissingOne) {
  TFormSelBattle rtp(context_, {"Blade", false}, nullptr);
  EXPECT_EQ(Find<QListWidget>(rtp, "ListBox1")->currentItem()->text(), QStringLiteral("Blade <RTP>"));
  EXPECT_EQ(rtp.Choice().name, "Blade");

  TFormSelBattle missing(context_, {"Gone", true}, nullptr);
  auto* list = Find<QListWidget>(missing, "ListBox1");
  EXPECT_EQ(Find<QTabBar>(missing, "TabControl1")->currentIndex(), 1);
  EXPECT_EQ(Lines(*list), (QStringList{"Nova <RTP>", "Gone"}));
  EXPECT_EQ(missing.Choice().name, "Gone");
  EXPECT_TRUE(missing.Choice().large);
  EXPECT_TRUE(missing.PreviewImage().isNull());
}

}  // namespace
}  // namespace tessaly
