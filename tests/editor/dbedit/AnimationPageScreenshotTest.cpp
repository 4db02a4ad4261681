// A picture of the "Animations" page for a person to look at; run on demand
// (--gtest_also_run_disabled_tests). TESSALY_SCREENSHOT_DIR names the folder
// (default: the temporary folder).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/ED_Animation.h"

namespace tessaly {
namespace {

// A 480 × 480 sheet: 25 cells, each a disc of its own colour on index 0.
void WriteSheet(const QString& path) {
  QImage image(480, 480, QImage::Format_Indexed8);
  image.setColorCount(256);
  image.setColor(0, qRgb(0, 0, 0));
  for (int n = 0; n < 25; ++n) image.setColor(n + 1, qRgb(60 + 8 * n, 255 - 9 * n, 90 + 6 * (n % 5) * 5));
  image.fill(0);
  for (int n = 0; n < 25; ++n) {
    const int cx = (n % 5) * 96 + 48, cy = (n / 5) * 96 + 48, r = 14 + n;
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) image.setPixel(cx + x, cy + y, uint(n + 1));
  }
  EXPECT_TRUE(image.save(path, "PNG"));
}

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

TEST_F(AnimationPageScreenshots, DISABLED_AnimationPage) {
  QDir root(QString::fromStdString(folder_.Path().string()));
  root.mkpath(QStringLiteral("Battle"));
  root.mkpath(QStringLiteral("Monster"));
  WriteSheet(root.filePath(QStringLiteral("Battle/burst.png")));
  WriteMonster(root.filePath(QStringLiteral("Monster/imp.png")));
  context_.resolver = FolderMaterialResolver({folder_.Path()});
  database_.enemies.Resize(1);
  database_.enemies.FindById(1)->name = "Imp";
  database_.enemies.FindById(1)->battlerGraphic = "imp";
  TLcfAnimationItem& animation = *database_.animations.FindById(1);
  animation.name = "Burst";
  animation.graphic = "burst";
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
  page.SelectFrame(2);
  test::ShootWidget(page, "animations-page");
}

}  // namespace
}  // namespace tessaly
