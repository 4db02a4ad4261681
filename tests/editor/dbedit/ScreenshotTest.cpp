// Pictures of the window, its pages and the curve dialogs for a person to look
// at; run on demand (--gtest_also_run_disabled_tests) under a real display
// server such as Xvfb. TESSALY_SCREENSHOT_DIR names the folder (default: the
// temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "DbEditProject.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/ED_PlayerExp.h"
#include "editor/dbedit/ED_PlayerParameter.h"
#include "editor/dbedit/SelSwitch.h"

namespace tessaly {
namespace {

// Uses Qt's temporary folder when TESSALY_SCREENSHOT_DIR is unset or empty.
QString ShotFolder() {
  QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
  return folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder);
}

// Showing the widget and then processing pending events lets layout and painting finish before
// grab() copies it. The picture is saved as <name>.png, and a failed save fails only this
// expectation, so the later shots still run.
void Shoot(QWidget& widget, const char* name) {
  widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(ShotFolder() + QStringLiteral("/%1.png").arg(QString::fromLatin1(name))));
}

class Screenshots : public test::DbEditProject {};

TEST_F(Screenshots, DISABLED_WindowPagesAndDialogs) {
  // Gives actor 1 and class 1 rising curves so the pages have something to draw. For example, at
  // level 10 the actor's max HP is 100 + 60 * 10 = 700 and its other parameters are 10 + 6 * 10 =
  // 70. The class gets 500 and 50.
  for (int p = 0; p < kParameterCount; ++p) {
    for (int level = 1; level <= kMaxLevel; ++level) {
      database_.actors.FindById(1)->SetParameter(p, level, p == kMaxHp ? 100 + 60 * level : 10 + 6 * level);
      database_.classes.FindById(1)->SetParameter(p, level, p == kMaxHp ? 100 + 40 * level : 10 + 4 * level);
    }
  }
  // Materials from TESSALY_SCREENSHOT_RTP (an RTP folder), when given.
  context_.resolver =
      FolderMaterialResolver({std::filesystem::path(qgetenv("TESSALY_SCREENSHOT_RTP").toStdString())});
  // Sprite and face for actor 1, and a graphic for pose 1 of battler animation 1. They are drawn
  // only when the resolver finds the named materials.
  database_.actors.FindById(1)->characterFile = "Actor1";
  database_.actors.FindById(1)->characterIndex = 1;
  database_.actors.FindById(1)->faceFile = "Actor1";
  database_.actors.FindById(1)->faceIndex = 1;
  auto& pose = *database_.battlerAnimations.FindById(1)->poses.FindById(1);
  pose.graphic = "Hero1";
  pose.position = 0;
  TFormDataBase window(context_);
  Shoot(window, "database-actors");
  // Tab 1 holds the classes page. reject() closes the window before the dialogs are shot.
  window.TabControl()->setCurrentIndex(1);
  Shoot(window, "database-classes");
  window.reject();

  TFormEDPlayerExp experience;
  experience.SetValues(1500, 900, 40);
  Shoot(experience, "experience-curve");
  ParameterCurves rising{};
  // The ramp restarts every kMaxLevel entries, because i % kMaxLevel returns to 0. Entry kMaxLevel
  // therefore holds 10 again, like entry 0.
  for (int i = 0; i < kParameterCount * kMaxLevel; ++i)
    rising[i] = static_cast<uint16_t>(10 + 6 * (i % kMaxLevel));
  TFormEDPlayerParameter curves;
  curves.SetCurves(rising);
  curves.SelectParameter(kAttack);
  Shoot(curves, "parameter-curves");
  TFormEDPlayerParamGen generator(1, 999, 10, 600);
  Shoot(generator, "generate-curve");
  TFormSelSwitch picker(database_, CodePage::Cp932, prompter_);
  Shoot(picker, "switch-picker");
}

}  // namespace
}  // namespace tessaly
