// Pictures of the troop page and its dialogs for a person to look at; run on
// demand (--gtest_also_run_disabled_tests) under a display server such as
// Xvfb. TESSALY_SCREENSHOT_DIR names the folder (default: the temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/BattleTest.h"
#include "editor/dbedit/ED_MonGroup.h"
#include "editor/dbedit/ED_MonGroupTrigger.h"

namespace tessaly {
namespace {

QString ShotFolder() {
  QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
  return folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder);
}

void Shoot(QWidget& widget, const char* name) {
  widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(ShotFolder() + QStringLiteral("/%1.png").arg(QString::fromLatin1(name))));
}

// An 8-bit picture in two colours on a transparent index 0.
void WritePicture(const QString& path, int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorCount(256);  // Qt writes fewer colours with fewer bits per pixel
  image.setColor(0, qRgb(0, 0, 0));
  image.setColor(1, colour);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int64_t dx = x - width / 2, dy = y - height / 2, w = width, h = height;
      image.setPixel(x, y, dx * dx * h * h + dy * dy * w * w <= w * w * h * h / 4);
    }
  }
  EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// A system graphic: a blue window background, and a frame area whose pieces
// draw a light line one pixel inside the window's edge with a grey one inside it.
void WriteSystemGraphic(const QString& path) {
  QImage image(160, 80, QImage::Format_Indexed8);
  image.setColorCount(256);
  image.setColor(0, qRgb(0, 0, 0));
  image.setColor(1, qRgb(24, 40, 120));
  image.setColor(2, qRgb(232, 232, 240));
  image.setColor(3, qRgb(110, 110, 150));
  auto ring = [](int fx, int fy, int inset) {
    const int lo = inset, hi = 31 - inset;
    return (fx == lo || fx == hi || fy == lo || fy == hi) && fx >= lo && fx <= hi && fy >= lo && fy <= hi;
  };
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 160; ++x) {
      int index = 0;
      if (x < 32 && y < 32) index = 1;
      if (x >= 32 && x < 64 && y < 32) index = ring(x - 32, y, 1) ? 2 : ring(x - 32, y, 2) ? 3 : 0;
      image.setPixel(x, y, uint(index));
    }
  }
  EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

class TroopScreenshots : public test::DbEditProject {};

TEST_F(TroopScreenshots, DISABLED_TroopPageAndDialogs) {
  QDir root(QString::fromStdString(folder_.Path().string()));
  root.mkpath(QStringLiteral("Monster"));
  root.mkpath(QStringLiteral("Backdrop"));
  root.mkpath(QStringLiteral("System"));
  WriteSystemGraphic(root.filePath(QStringLiteral("System/skin.png")));
  WritePicture(root.filePath(QStringLiteral("Monster/slime.png")), 64, 48, qRgb(60, 160, 255));
  WritePicture(root.filePath(QStringLiteral("Monster/bat.png")), 80, 40, qRgb(150, 60, 150));
  WritePicture(root.filePath(QStringLiteral("Backdrop/field.png")), 320, 240, qRgb(40, 120, 40));
  context_.resolver = FolderMaterialResolver({folder_.Path()});
  database_.enemies.Resize(2);
  database_.enemies.FindById(1)->name = "Slime";
  database_.enemies.FindById(1)->battlerGraphic = "slime";
  database_.enemies.FindById(2)->name = "Bat";
  database_.enemies.FindById(2)->battlerGraphic = "bat";
  database_.enemies.FindById(2)->flying = true;
  database_.enemies.FindById(2)->hue = 180;
  database_.system.troopPreviewBackdrop = "field";
  database_.system.windowGraphic = "skin";
  database_.battle.transparentWindows = true;
  database_.troops.Resize(3);
  database_.troops.FindById(2)->name = "Wolves";
  database_.troops.FindById(2)->appearRandomly = 1;
  database_.actors.FindById(1)->dualWield = true;
  database_.items.FindById(1)->attackModifier = 12;
  TLcfPlayerItem& alex = *database_.actors.FindById(1);
  alex.initialEquipment = {1, 1, 0, 4, 0};  // two swords and a cap
  for (int p = 0; p < kParameterCount; ++p) alex.SetParameter(p, 1, p == kMaxHp ? 120 : 30 - 2 * p);

  TFormEDMonGroup page(context_, 0, nullptr);
  page.resize(900, 700);
  for (int line : {0, 0, 1}) {
    test::Find<QListWidget>(page, "MonsterList")->setCurrentRow(line);
    test::Find<QPushButton>(page, "ButtonAdd")->click();
  }
  page.SelectMember(1);
  Shoot(page, "troops-page");

  TLcfBattleEventTrigger trigger;
  trigger.Set(TLcfBattleEventTrigger::kEnemyHp, true);
  TFormEDMonGroupBattleEventTrigger conditions(nullptr, database_, *page.Troop(), trigger, context_.codePage,
                                               prompter_);
  Shoot(conditions, "troops-conditions");
  TFormEDMonGroupBattleTest battleTest(nullptr, context_, 1);
  battleTest.SetPartySize(2);
  Shoot(battleTest, "troops-battle-test");
}

}  // namespace
}  // namespace tessaly
