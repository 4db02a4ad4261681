// Pictures of every built page of the database window for a person to look
// at; run on demand (--gtest_also_run_disabled_tests) under a real display
// server such as Xvfb. TESSALY_SCREENSHOT_DIR names the folder (default: the
// temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "DbEditProject.h"
#include "core/graphics/MaterialSource.h"
#include "editor/dbedit/AnimationPreview.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/SelAccessory.h"
#include "editor/dbedit/SelAnimation.h"

namespace tessaly {
namespace {

class PageScreenshots : public test::DbEditProject {};

TEST_F(PageScreenshots, DISABLED_EveryBuiltPage) {
  const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
  const QString target = folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder);
  database_.terrain.Resize(2);
  database_.tileSets.Resize(1);
  database_.commonEvents.Resize(1);
  // Materials from TESSALY_SCREENSHOT_RTP (an RTP folder), when given.
  context_.rtpFolder = qgetenv("TESSALY_SCREENSHOT_RTP").toStdString();
  context_.resolver = FolderMaterialResolver({context_.rtpFolder});
  database_.tileSets.FindById(1)->graphic = "World";
  // The skill and item previews: an animation of three cells over an enemy.
  database_.enemies.Resize(1);
  database_.enemies.FindById(1)->battlerGraphic = "Slime";
  TLcfAnimationItem& attack = *database_.animations.FindById(1);
  attack.name = "Attack";
  attack.graphic = "Attack";
  attack.SetFrameCount(4);
  for (int cell = 0; cell < 3; ++cell) {
    TLcfAnimationCellItem& placed = attack.Frame(2)->cells.Append();
    placed.pattern = cell;
    placed.x = (cell - 1) * 40;
    placed.y = -20;
  }
  // The weapon's battler: the first actor swings an RTP weapon sprite.
  TLcfAnimation2Item& hero = *database_.battlerAnimations.FindById(1);
  hero.poses.FindById(2)->graphic = "Hero1";
  hero.poses.FindById(2)->position = 1;
  hero.weapons.FindById(1)->graphic = "Weapons";
  TLcfItemItem& sword = *database_.items.FindById(1);
  sword.battlerSettings.Resize(3);
  sword.battlerSettings.FindById(1)->weaponAnimation = 0;
  {
    TFormSelAnimation animations(context_, 1, nullptr);
    for (int i = 0; i < kPlayLeadFrames + 1; ++i) animations.Preview()->Tick();  // frame 2
    animations.show();
    QApplication::processEvents();
    EXPECT_TRUE(animations.grab().save(target + QStringLiteral("/FormSelAnimation.png")));
  }
  TFormDataBase window(context_);
  window.show();
  const auto pageSlots = DataBasePageSlots();
  for (size_t tab = 0; tab < pageSlots.size(); ++tab) {
    if (!pageSlots[tab].create) continue;
    window.TabControl()->setCurrentIndex(static_cast<int>(tab));
    QApplication::processEvents();
    const QString name = QString::fromLatin1(pageSlots[tab].pageClass);
    EXPECT_TRUE(window.grab().save(target + QStringLiteral("/%1.png").arg(name))) << pageSlots[tab].caption;
  }
  window.reject();

  TFormSelAccessory frames(context_, "Gilded", nullptr);
  frames.show();
  QApplication::processEvents();
  EXPECT_TRUE(frames.grab().save(target + QStringLiteral("/FormSelAccessory.png")));
}

}  // namespace
}  // namespace tessaly
