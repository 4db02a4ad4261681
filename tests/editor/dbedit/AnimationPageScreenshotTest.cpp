// A picture of the "Animations" page for a person to look at; run on demand
// (--gtest_also_run_disabled_tests). TESSALY_SCREENSHOT_DIR names the folder
// (default: the temporary folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "AnimationDriving.h"
#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "core/events/EventCode.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/ED_Animation.h"
#include "editor/dbedit/ED_MonGroup.h"
#include "editor/dbedit/EditorControls.h"

namespace tessaly {
namespace {

// A 480 × 480 sheet: 25 cells, each a disc of its own colour on index 0.
void WriteSheet(const QString& path) {
  // Index 0 is black and indices 1..25 each colour one disc.
  QImage image(480, 480, QImage::Format_Indexed8);
  image.setColorCount(256);
  image.setColor(0, qRgb(0, 0, 0));
  // Every channel stays within 0..255 up to n = 24: red reaches 60 + 192 = 252, green falls to 255
  // - 216 = 39, and blue peaks at 90 + 6 × 4 × 5 = 210.
  for (int n = 0; n < 25; ++n) image.setColor(n + 1, qRgb(60 + 8 * n, 255 - 9 * n, 90 + 6 * (n % 5) * 5));
  image.fill(0);
  for (int n = 0; n < 25; ++n) {
    // The discs sit on a 5 × 5 grid of 96-pixel squares, each centred 48 pixels in. The largest
    // radius, 14 + 24 = 38, is under 48, so every disc stays inside its own square and inside the
    // image.
    const int cx = (n % 5) * 96 + 48, cy = (n / 5) * 96 + 48, r = 14 + n;
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) image.setPixel(cx + x, cy + y, uint(n + 1));
  }
  EXPECT_TRUE(image.save(path, "PNG"));
}

// An orange triangle on index 0 that widens downward. At y = 79 it spans x 6..57 within the
// 64-pixel width.
void WriteMonster(const QString& path) {
  QImage image(64, 80, QImage::Format_Indexed8);
  image.setColorCount(256);
  image.setColor(0, qRgb(0, 0, 0));
  image.setColor(1, qRgb(200, 120, 40));
  image.fill(0);
  for (int y = 8; y < 80; ++y)
    for (int x = 32 - y / 3; x < 32 + y / 3; ++x) image.setPixel(x, y, 1);
  EXPECT_TRUE(image.save(path, "PNG"));
}

class AnimationPageScreenshots : public test::DbEditProject {};

// The DISABLED_ prefix keeps this test out of normal runs.
TEST_F(AnimationPageScreenshots, DISABLED_AnimationPage) {
  QDir root(QString::fromStdString(folder_.Path().string()));
  root.mkpath(QStringLiteral("Battle"));
  root.mkpath(QStringLiteral("Monster"));
  WriteSheet(root.filePath(QStringLiteral("Battle/burst.png")));
  WriteMonster(root.filePath(QStringLiteral("Monster/imp.png")));
  context_.resolver = FolderMaterialResolver({folder_.Path()});
  // One enemy gives the preview a target to draw.
  database_.enemies.Resize(1);
  database_.enemies.FindById(1)->name = "Imp";
  database_.enemies.FindById(1)->battlerGraphic = "imp";
  TLcfAnimationItem& animation = *database_.animations.FindById(1);
  animation.name = "Burst";
  animation.graphic = "burst";
  // Pattern 5i + f and x = -60 + 60i + 10f. Frame 1 gets patterns 1, 6 and 11 at x -50, 10 and 70;
  // frame 2 shifts each by one pattern and 10 pixels.
  for (int f = 1; f <= 2; ++f) {
    for (int i = 0; i < 3; ++i) {
      TLcfAnimationCellItem& cell = animation.Frame(f)->cells.Append();
      cell.pattern = 5 * i + f;
      cell.x = -60 + 60 * i + 10 * f;
      cell.y = -40 + 8 * f;
      cell.zoom = 80 + 20 * i;
    }
  }
  TLcfAnimationTimingItem& timing = animation.timings.Append();
  timing.frame = 2;
  timing.sound.fileName = "Blow";
  timing.flashScope = TLcfAnimationTimingItem::kTarget;

  TFormEDAnimation page(context_, 8, nullptr);
  page.resize(980, 640);
  page.show();
  // Frame 2 holds the timing, so the picture shows it selected.
  page.SelectFrame(2);
  // The picture is written to TESSALY_SCREENSHOT_DIR under this name.
  test::ShootWidget(page, "animations-page");
}

// The Troops and Animations pages inside the database window, at the window's
// own size, on a project with a few sheets.
TEST_F(AnimationPageScreenshots, DISABLED_TroopsAndAnimationsInTheWindow) {
  QDir root(QString::fromStdString(folder_.Path().string()));
  root.mkpath(QStringLiteral("Battle"));
  WriteSheet(root.filePath(QStringLiteral("Battle/burst.png")));
  WriteSheet(root.filePath(QStringLiteral("Battle/spark.png")));
  root.mkpath(QStringLiteral("Monster"));
  WriteMonster(root.filePath(QStringLiteral("Monster/imp.png")));
  test::WritePicture(folder_ / "Monster" / "slime.png", 64, 48, qRgb(60, 160, 255));
  test::WritePicture(folder_ / "Backdrop" / "field.png", 320, 240, qRgb(40, 120, 40));
  context_.resolver = FolderMaterialResolver({folder_.Path()});
  database_.system.troopPreviewBackdrop = "field";
  database_.enemies.Resize(2);
  database_.enemies.FindById(1)->name = "Imp";
  database_.enemies.FindById(1)->battlerGraphic = "imp";
  database_.enemies.FindById(2)->name = "Slime";
  database_.enemies.FindById(2)->battlerGraphic = "slime";
  // Two troops give the troops page more than one entry.
  database_.troops.Resize(2);
  TLcfAnimationItem& animation = *database_.animations.FindById(1);
  animation.name = "Burst";
  animation.graphic = "burst";
  for (int i = 0; i < 3; ++i) {
    TLcfAnimationCellItem& cell = animation.Frame(1)->cells.Append();
    cell.pattern = 6 * i;
    cell.x = -80 + 80 * i;
    cell.y = -24;
  }
  for (int f = 1; f <= 3; ++f) {
    TLcfAnimationTimingItem& timing = animation.timings.Append();
    timing.frame = 2 * f;
    timing.sound.fileName = "Blow";
    // For f = 1, 2, 3, the flash values cycle 1, 2, 0 and the shake values 2, 0, 1, so each value
    // shows up once in the timing list.
    timing.flashScope = static_cast<uint8_t>(f % 3);
    timing.shakeScope = static_cast<uint8_t>((f + 1) % 3);
  }

  TFormDataBase window(context_);
  window.show();
  // The cast below checks that tab 5 is the troops page.
  window.TabControl()->setCurrentIndex(5);
  auto* troops = dynamic_cast<TFormEDMonGroup*>(window.Page());
  ASSERT_NE(troops, nullptr);
  // Rows 0, 1, 0 add Imp, Slime and Imp to the troop.
  for (int line : {0, 1, 0}) {
    test::Find<QListWidget>(*troops, "MonsterList")->setCurrentRow(line);
    test::Find<QPushButton>(*troops, "ButtonAdd")->click();
  }
  // The first page's script is replaced with one message line and the end code.
  TLcfEventScriptList& script = troops->Troop()->pages.ItemAt(0)->script;
  script.Clear();
  script.Append(TLcfEventScriptLine{evcode::kShowMessage, 0, "Ambush!", {}});
  script.Append(TLcfEventScriptLine{evcode::kEndOfScript, 0, {}, {}});
  troops->SelectPage(0);
  test::ShootWidget(window, "window-troops");
  // Tab 8 is the animations page, as in the walk test.
  window.TabControl()->setCurrentIndex(8);
  test::ShootWidget(window, "window-animations");
  // The picker is captured while it is open, then cancelled so the database stays as it was.
  test::AnswerNextModal(
      [](QWidget* picker) {
        test::ShootWidget(*picker, "window-animation-graphic");
        test::Find<QPushButton>(*picker, "ButtonCancel")->click();
      },
      [&] { test::Find<TDashBox>(*window.Page(), "DashBoxGraphic")->Button()->click(); });
}

}  // namespace
}  // namespace tessaly
