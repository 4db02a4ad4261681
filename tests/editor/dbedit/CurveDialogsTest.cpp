/*
 * Tests for the experience and parameter curve dialogs: the text line of the experience list, the
 * clamped sliders and edits of the experience dialog, the stroke that draws a straight line into a
 * curve, the random presets and the curve generator of the parameter dialog, and the help buttons.
 * All parameter curves sit in one flat uint16_t array, one row of kMaxLevel entries per parameter,
 * so the value of a level is at parameter * kMaxLevel + level - 1. Controls are reached by object
 * name through Find, and modal dialogs are answered from inside their own event loop by
 * AnswerNextModal.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <random>

#include "DbEditTestSupport.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_PlayerExp.h"
#include "editor/dbedit/ED_PlayerParameter.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {
namespace {

using test::Find;

// With basic 300, extra 300 and acceleration 0 the steps are 600, 900, 1200, so the cumulative
// total at level 4 is 600 + 900 + 1200 = 2700, and the to-next value at level 3 is the single step
// 1200. With all three at 2000 the to-next value at 97 is 9,894,000 - 9,696,000 = 198,000. The
// cumulative total at 99 would be 10,094,000, eight digits, and the cases expect dashes there and
// at each level with no next one.
TEST(ExperienceList, LinesFollowTheCurveAndDashOffTheScale) {
  using M = ExpListMode;
  // The line is the exact expected text, padding included, so a change of field width fails here.
  struct Case {
    int level;
    M mode;
    int32_t basic, extra, acceleration;
    const char* line;
  } cases[] = {
      {1, M::kCumulative, 300, 300, 0, "L 1:       0"},
      {2, M::kCumulative, 300, 300, 0, "L 2:     600"},
      {3, M::kCumulative, 300, 300, 0, "L 3:    1500"},
      {4, M::kCumulative, 300, 300, 0, "L 4:    2700"},
      {1, M::kToNextLevel, 300, 300, 0, "L 1:     600"},
      {3, M::kToNextLevel, 300, 300, 0, "L 3:    1200"},
      {99, M::kToNextLevel, 300, 300, 0, "L99: -------"},
      // (L - 1)(4000 + 1000 L): 9,894,000 at 98, 10,094,000 at 99.
      {98, M::kCumulative, 2000, 2000, 2000, "L98: 9894000"},
      {99, M::kCumulative, 2000, 2000, 2000, "L99: -------"},
      {97, M::kToNextLevel, 2000, 2000, 2000, "L97:  198000"},
      {98, M::kToNextLevel, 2000, 2000, 2000, "L98: -------"},
  };
  for (const Case& c : cases) {
    // Streaming the level names the failing case, since every case runs through the same
    // statement.
    EXPECT_EQ(ExpListLine(c.level, c.mode, c.basic, c.extra, c.acceleration), c.line) << c.level;
  }
}

// SetValues clamps each argument into the range of its control, so 2500 falls to 2000 and 0 rises
// to 1, while 40 is already in range. Each slider and its dial edit are kept in step in both
// directions: moving Slider3 changes the acceleration, and setting DialEdit2 moves Slider2.
TEST(ExperienceDialog, SlidersAndEditsFollowEachOther) {
  TFormEDPlayerExp dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Experience Curve"));
  EXPECT_EQ(dialog.Basic(), 300);
  dialog.SetValues(2500, 0, 40);  // clamped to 1 … 2000, 1 … 2000, 0 … 2000
  EXPECT_EQ(dialog.Basic(), 2000);
  EXPECT_EQ(dialog.Extra(), 1);
  Find<TSlider>(dialog, "Slider3")->SetPosition(70);
  EXPECT_EQ(dialog.Acceleration(), 70);
  Find<TDialEdit>(dialog, "DialEdit2")->SetValue(90);
  EXPECT_EQ(Find<TSlider>(dialog, "Slider2")->Position(), 90);
}

// Gives every level of every parameter one known value, so a test can tell the levels it wrote
// from the untouched ones.
ParameterCurves FlatCurves(uint16_t value) {
  ParameterCurves curves;
  curves.fill(value);
  return curves;
}

// The first MoveTo writes nothing. The second draws from level 10 at 100 to level 20 at 200, a
// rise of 10 per level, and leaves level 21 (index 20) alone. The third starts where the second
// ended and runs backwards to level 16 at 160, rewriting levels 16 to 20.
TEST(CurveStroke, AQuickDragSetsEveryLevelOnTheLine) {
  ParameterCurves curves = FlatCurves(100);
  ParameterCurve curve(curves.data(), kMaxLevel);
  TCurveStroke stroke(1, 999);
  stroke.MoveTo(curve, 10, 100);  // the first move only records where it starts
  EXPECT_EQ(curve[9], 100);
  stroke.MoveTo(curve, 20, 200);
  for (int level = 10; level <= 20; ++level) EXPECT_EQ(curve[level - 1], 100 + (level - 10) * 10) << level;
  EXPECT_EQ(curve[20], 100);
  stroke.MoveTo(curve, 16, 160);  // backwards
  for (int level = 16; level <= 20; ++level) EXPECT_EQ(curve[level - 1], 160 + (level - 16) * 10) << level;
}

// The line from level -1 at 0 to level 3 at 1200 rises 300 per level, giving 600 at level 1 and
// 900 at level 2. The 1200 at level 3 is clamped to the stroke's maximum of 999. Level 101 lies
// past the curve, but the line toward it still sets the levels in between.
TEST(CurveStroke, ValuesAreClampedAndLevelsOutsideIgnored) {
  ParameterCurves curves = FlatCurves(50);
  ParameterCurve curve(curves.data(), kMaxLevel);
  TCurveStroke stroke(1, 999);
  stroke.MoveTo(curve, -1, 0);
  stroke.MoveTo(curve, 3, 1200);  // levels -1 and 0 do not exist
  EXPECT_EQ(curve[0], 600);
  EXPECT_EQ(curve[1], 900);
  EXPECT_EQ(curve[2], 999);
  stroke.MoveTo(curve, 101, 0);
  EXPECT_EQ(curve[98], 24);  // (101 - 3 - 96) × 1200 ÷ 98
}

// show() comes before the pointer events. The left button draws: from level 10 at 200 to level 20
// at 400 the line rises 20 per level, and only the attack row changes.
TEST(ParameterDialog, MouseDrawingFollowsThePointerAndTheTabsRange) {
  TFormEDPlayerParameter dialog;
  dialog.SetCurves(FlatCurves(100));
  dialog.SelectParameter(kAttack);
  EXPECT_EQ(Find<TDialEdit>(dialog, "DialEdit2")->MaxValue(), 999);
  dialog.show();
  // Level under x: (x + 5) div 5; value at y: (250 - y) × 4 for attack.
  dialog.GraphPress(Qt::LeftButton);
  dialog.GraphMove({45, 200});  // level 10, value 200
  EXPECT_EQ(dialog.SelectedLevel(), 10);
  dialog.GraphMove({95, 150});  // level 20, value 400
  dialog.GraphRelease();
  const ParameterCurves& curves = dialog.Curves();
  for (int level = 10; level <= 20; ++level) {
    EXPECT_EQ(curves[kAttack * kMaxLevel + level - 1], 200 + (level - 10) * 20) << level;
  }
  EXPECT_EQ(curves[kMaxHp * kMaxLevel + 14], 100);  // other parameters untouched
  // The right button only selects levels.
  dialog.GraphPress(Qt::RightButton);
  dialog.GraphMove({200, 0});
  dialog.GraphRelease();
  EXPECT_EQ(dialog.SelectedLevel(), 41);
  EXPECT_EQ(dialog.Curves()[kAttack * kMaxLevel + 40], 100);
}

TEST(ParameterDialog, PresetsStayInTheirRangesAndGrowMonotonously) {
  // The fixed seed makes every run draw the same numbers. The source returns 0 to n - 1, and 0
  // when n is not positive, because uniform_int_distribution(0, n - 1) needs a non-empty range.
  std::mt19937 generator(1234);
  RandomSource random = [&generator](int n) {
    return n > 0 ? static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(generator)) : 0;
  };
  struct Case {
    int parameter;
    CurvePreset preset;
    int firstMin, firstMax, lastMin, lastMax;
  } cases[] = {
      {kMaxHp, CurvePreset::kGenius, 500, 600, 8000, 9999},
      {kAttack, CurvePreset::kGenius, 55, 65, 800, 999},
      {kMind, CurvePreset::kInferior, 20, 30, 200, 399},
  };
  // One dialog serves every case. SelectParameter chooses the row that ApplyPreset writes, and
  // each preset is applied 25 times to cover several random draws.
  TFormEDPlayerParameter dialog;
  for (const Case& c : cases) {
    dialog.SelectParameter(c.parameter);
    for (int run = 0; run < 25; ++run) {
      dialog.ApplyPreset(c.preset, random);
      const uint16_t* curve = dialog.Curves().data() + c.parameter * kMaxLevel;
      EXPECT_GE(curve[0], c.firstMin);
      EXPECT_LE(curve[0], c.firstMax);
      EXPECT_GE(curve[kMaxLevel - 1], c.lastMin);
      EXPECT_LE(curve[kMaxLevel - 1], c.lastMax);
      // ASSERT stops the run at the first level whose value drops below the one before it.
      for (int level = 1; level < kMaxLevel; ++level) ASSERT_LE(curve[level - 1], curve[level]) << level;
    }
  }
}

// Slider1 of the generator starts at 3 and DialEdit1 at 100, the value of the flat defense curve.
// Setting the ends to 10 and 900 must put exactly those values at the first and last levels, with
// no decrease in between. The second generation accepts the defaults on the flat mind curve and
// must leave every level at 100.
TEST(ParameterDialog, GenerateCurveKeepsTheEndsAndFlatStaysFlat) {
  TFormEDPlayerParameter dialog;
  dialog.SetCurves(FlatCurves(100));
  dialog.SelectParameter(kDefense);
  test::AnswerNextModal(
      [](QWidget* generator) {
        EXPECT_EQ(generator->windowTitle(), QStringLiteral("Generate Curve"));
        EXPECT_EQ(Find<TSlider>(*generator, "Slider1")->Position(), 3);
        EXPECT_EQ(Find<TDialEdit>(*generator, "DialEdit1")->Value(), 100);
        Find<TDialEdit>(*generator, "DialEdit1")->SetValue(10);
        Find<TDialEdit>(*generator, "DialEdit2")->SetValue(900);
        Find<QPushButton>(*generator, "ButtonOk")->click();
      },
      [&] { dialog.GenerateCurveClick(); });
  const uint16_t* curve = dialog.Curves().data() + kDefense * kMaxLevel;
  EXPECT_EQ(curve[0], 10);
  EXPECT_EQ(curve[kMaxLevel - 1], 900);
  for (int level = 1; level < kMaxLevel; ++level) ASSERT_LE(curve[level - 1], curve[level]) << level;

  dialog.SelectParameter(kMind);
  test::AnswerNextModal([](QWidget* generator) { Find<QPushButton>(*generator, "ButtonOk")->click(); },
                        [&] { dialog.GenerateCurveClick(); });
  const uint16_t* flat = dialog.Curves().data() + kMind * kMaxLevel;
  for (int level = 0; level < kMaxLevel; ++level) ASSERT_EQ(flat[level], 100) << level;
}

TEST(CurveDialogs, HelpOpensTheirTopicsWhenAHelpWindowIsInstalled) {
  std::vector<int> topics;
  // The services are shared by the whole process, so the hook is cleared afterwards and the
  // lambda, which refers to this local vector, does not outlive the test. The block destroys both
  // dialogs before the hook goes. The expected topics are 17 for the experience dialog and 46 for
  // the parameter dialog, and a dialog built with no hook has its help button disabled.
  PickerServices::Shared().showHelp = [&topics](QWidget*, int32_t topic) { topics.push_back(topic); };
  {
    TFormEDPlayerExp experience;
    TFormEDPlayerParameter curves;
    Find<QPushButton>(experience, "ButtonHelp")->click();
    Find<QPushButton>(curves, "ButtonHelp")->click();
  }
  PickerServices::Shared().showHelp = nullptr;
  EXPECT_EQ(topics, (std::vector<int>{17, 46}));
  TFormEDPlayerExp without;
  EXPECT_FALSE(Find<QPushButton>(without, "ButtonHelp")->isEnabled());
}

}  // namespace
}  // namespace tessaly
