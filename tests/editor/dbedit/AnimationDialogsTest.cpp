/*
 * Drives the database editor's animation dialogs: frame count, timing, cell settings, and the
 * three frame tools for tweening, cell batch setting and copying or clearing frames. Each dialog
 * is either built directly and read through its named child controls and accessors, or opened
 * through its Run function, where AnswerWith fills in the modal and closes it with OK or Cancel.
 * The dialogs edit a working copy. After Cancel the record's Encode bytes are compared with a
 * snapshot; after OK they are compared with the result of the record's own operation. The frame
 * tools remember their choices in TDataBaseMemory::Shared(), and the timing tests replace
 * PickerServices::Shared(), so both shared states are reset or restored around the tests that
 * touch them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <functional>

#include "DbEditProject.h"
#include "PageDriving.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/AnimationDialogs.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/MarkListBox.h"
#include "editor/dbedit/Slider.h"

namespace tessaly {
namespace {

using test::Find;

// Answers the next modal dialog by clicking OK or Cancel after `drive` set it up.
void AnswerWith(const std::function<void(QWidget&)>& drive, bool ok, const std::function<void()>& open) {
  // test::AnswerNextModal hands the modal that `open` shows to the handler, and `drive` runs
  // before the button press, so the Run function sees the values that were set up.
  test::AnswerNextModal(
      [&](QWidget* modal) {
        drive(*modal);
        Find<QPushButton>(*modal, ok ? "ButtonOk" : "ButtonCancel")->click();
      },
      open);
}

// ---- frame count ------------------------------------------------------------------

TEST(AnimationFrameMaxDialog, CountStaysWithinOneToFiveHundred) {
  // Each case uses a fresh dialog opened on a count of 20: typing 0 is raised to 1 and typing 501
  // is held at 500, while values inside the range pass through unchanged.
  struct Case {
    int typed, count;
  } cases[] = {{0, 1}, {1, 1}, {250, 250}, {500, 500}, {501, 500}};
  for (const Case& c : cases) {
    TFormEDAnimationFrameMax dialog(20, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Frame Count"));
    EXPECT_EQ(dialog.Count(), 20);
    test::Dial(Find<TDialEdit>(dialog, "DialEdit1"), c.typed);
    EXPECT_EQ(dialog.Count(), c.count) << c.typed;
  }
}

TEST(AnimationFrameMaxDialog, OkSetsTheCountAndCancelKeepsIt) {
  // Both answers start from the same count. Only OK replaces 20 with the dialled 42, and the Run
  // function's result reports which button closed the dialog.
  for (bool ok : {false, true}) {
    int count = 20;
    bool result = true;
    AnswerWith([](QWidget& dialog) { test::Dial(Find<TDialEdit>(dialog, "DialEdit1"), 42); }, ok,
               [&] { result = RunAnimationFrameMax(count, nullptr); });
    EXPECT_EQ(result, ok);
    EXPECT_EQ(count, ok ? 42 : 20);
  }
}

// ---- timing -----------------------------------------------------------------------

class AnimationTimingDialogTest : public test::DbEditProject {
 protected:
  // The sound test below replaces the shared picker, so a copy taken before each test is written
  // back in the destructor and later tests get the original services.
  AnimationTimingDialogTest() : saved_(PickerServices::Shared()) {}
  ~AnimationTimingDialogTest() override { PickerServices::Shared() = saved_; }

  PickerServices saved_;
};

TEST_F(AnimationTimingDialogTest, ControlsWriteTheWorkingCopyWithinTheirRanges) {
  struct Case {
    const char* control;
    std::function<void(QWidget*)> set;
    std::function<bool(const TLcfAnimationTimingItem&)> stored;
  } cases[] = {
      {"DialEditFrame", [](QWidget* w) { test::Dial(w, 15); },
       [](const TLcfAnimationTimingItem& t) { return t.frame == 10; }},  // the frame count
      {"DialEditFrame", [](QWidget* w) { test::Dial(w, 0); },
       [](const TLcfAnimationTimingItem& t) { return t.frame == 1; }},
      {"ComboBoxFlash", [](QWidget* w) { test::Choose(w, 2); },
       [](const TLcfAnimationTimingItem& t) { return t.flashScope == TLcfAnimationTimingItem::kScreen; }},
      {"DialEditRed", [](QWidget* w) { test::Dial(w, 40); },
       [](const TLcfAnimationTimingItem& t) { return t.flashRed == 31; }},
      {"DialEditValue", [](QWidget* w) { test::Dial(w, 7); },
       [](const TLcfAnimationTimingItem& t) { return t.flashStrength == 7; }},
      {"SliderGreen", [](QWidget* w) { static_cast<TSlider*>(w)->SetPosition(12); },
       [](const TLcfAnimationTimingItem& t) { return t.flashGreen == 12; }},
      {"ComboBoxShake", [](QWidget* w) { test::Choose(w, 1); },
       [](const TLcfAnimationTimingItem& t) { return t.shakeScope == TLcfAnimationTimingItem::kTarget; }},
  };
  // Worked cases with a frame count of 10: typing 15 into the frame stores 10 and typing 0 stores
  // 1. Red 40 is held at the 5-bit maximum 31. Index 2 of the flash combo is the screen and index
  // 1 of the shake combo is the target.
  for (const Case& c : cases) {
    TLcfAnimationTimingItem timing(1);
    timing.frame = 3;
    // A flash is set up front because without one the colour controls start disabled (see the next
    // test), and the red, strength and green cases need them enabled.
    timing.flashScope = TLcfAnimationTimingItem::kTarget;
    TFormEDAnimationTiming dialog(context_, timing, 10, nullptr);
    c.set(Find<QWidget>(dialog, c.control));
    // Timing() is the dialog's working copy; the local `timing` is only the starting value.
    EXPECT_TRUE(c.stored(dialog.Timing())) << c.control;
  }
}

// Without a flash the colour controls are off and the swatch shows the window
// colour; with one, the swatch shows each 5-bit channel times 8.
TEST_F(AnimationTimingDialogTest, ColourControlsAndSwatchFollowTheFlashRange) {
  TLcfAnimationTimingItem timing(1);
  timing.flashRed = 31;
  timing.flashGreen = 16;
  timing.flashBlue = 0;
  TFormEDAnimationTiming dialog(context_, timing, 10, nullptr);
  const QColor window = dialog.palette().color(QPalette::Window);
  const char* colourControls[] = {"DialEditRed",  "SliderRed",  "DialEditGreen", "SliderGreen",
                                  "DialEditBlue", "SliderBlue", "DialEditValue", "SliderValue"};
  // The new timing has no flash, so the swatch falls back to the palette's window colour.
  EXPECT_EQ(dialog.SwatchColor(), window);
  for (const char* name : colourControls) EXPECT_FALSE(Find<QWidget>(dialog, name)->isEnabled()) << name;

  test::Choose(Find<QWidget>(dialog, "ComboBoxFlash"), 1);
  // Each stored 5-bit channel is multiplied by 8: red 31 gives 248, green 16 gives 128, blue 0
  // stays 0.
  EXPECT_EQ(dialog.SwatchColor(), QColor(248, 128, 0));
  for (const char* name : colourControls) EXPECT_TRUE(Find<QWidget>(dialog, name)->isEnabled()) << name;
  // Dialling blue to 2 updates the swatch at once: 2 × 8 = 16.
  test::Dial(Find<QWidget>(dialog, "DialEditBlue"), 2);
  EXPECT_EQ(dialog.SwatchColor(), QColor(248, 128, 16));

  // Switching the flash back off restores the window colour and disables the colour controls
  // again.
  test::Choose(Find<QWidget>(dialog, "ComboBoxFlash"), 0);
  EXPECT_EQ(dialog.SwatchColor(), window);
  EXPECT_FALSE(Find<QWidget>(dialog, "SliderRed")->isEnabled());
}

TEST_F(AnimationTimingDialogTest, SoundButtonNeedsThePickerAndStoresItsChoice) {
  // With no sound picker installed, the button is disabled and the box shows the off text.
  PickerServices::Shared().pickSound = nullptr;
  TLcfAnimationTimingItem timing(1);
  {
    TFormEDAnimationTiming dialog(context_, timing, 10, nullptr);
    auto* box = Find<TDashBox>(dialog, "DashBoxSound");
    EXPECT_FALSE(box->Button()->isEnabled());
    EXPECT_EQ(box->Text(), QStringLiteral("(OFF)"));
  }
  PickerServices::Shared().pickSound = [](QWidget*, SoundChoice& choice) {
    choice.name = "Bell";
    choice.volume = 80;
    return true;
  };
  TFormEDAnimationTiming dialog(context_, timing, 10, nullptr);
  auto* box = Find<TDashBox>(dialog, "DashBoxSound");
  ASSERT_TRUE(box->Button()->isEnabled());
  box->Button()->click();
  EXPECT_EQ(box->Text(), QStringLiteral("Bell"));
  EXPECT_EQ(dialog.Timing().sound.fileName, "Bell");
  EXPECT_EQ(dialog.Timing().sound.volume, 80);
  EXPECT_EQ(timing.sound.fileName, kSoundOff);  // the caller's timing waits for OK
}

TEST_F(AnimationTimingDialogTest, OkWritesTheTimingAndCancelLeavesIt) {
  for (bool ok : {false, true}) {
    TLcfAnimationTimingItem timing(4);
    timing.frame = 2;
    const Bytes before = timing.Encode();
    // The result starts opposite to the expected answer, so it only passes if the Run function
    // actually returned.
    bool result = !ok;
    AnswerWith(
        [](QWidget& dialog) {
          test::Dial(Find<QWidget>(dialog, "DialEditFrame"), 6);
          test::Choose(Find<QWidget>(dialog, "ComboBoxShake"), 2);
        },
        ok, [&] { result = RunAnimationTiming(context_, timing, 10, nullptr); });
    EXPECT_EQ(result, ok);
    // The record keeps its id whichever button closes the dialog.
    EXPECT_EQ(timing.Id(), 4);
    if (ok) {
      EXPECT_EQ(timing.frame, 6);
      // Index 2 of the shake combo is the screen scope.
      EXPECT_EQ(timing.shakeScope, TLcfAnimationTimingItem::kScreen);
    } else {
      // After Cancel every encoded byte matches the snapshot, not only the fields the dialog
      // changed.
      EXPECT_EQ(timing.Encode(), before);
    }
  }
}

// A timing beyond the frame count (kept when the count was lowered) shows the
// last frame, but OK without touching the frame keeps what was stored.
TEST_F(AnimationTimingDialogTest, UntouchedFrameBeyondTheCountIsKept) {
  TLcfAnimationTimingItem timing(1);
  timing.frame = 30;
  TFormEDAnimationTiming dialog(context_, timing, 20, nullptr);
  // A stored frame of 30 with a count of 20 shows as 20 in the dial.
  EXPECT_EQ(Find<TDialEdit>(dialog, "DialEditFrame")->Value(), 20);
  test::Choose(Find<QWidget>(dialog, "ComboBoxShake"), 1);
  // Changing another control does not rewrite the frame, so the stored 30 survives.
  EXPECT_EQ(dialog.Timing().frame, 30);
}

// ---- cell -------------------------------------------------------------------------

TEST(AnimationCellDialog, RangesStepsAndSlidersWriteTheCell) {
  struct Case {
    const char* control;
    std::function<void(QWidget*)> set;
    std::function<bool(const TLcfAnimationCellItem&)> stored;
  } cases[] = {
      // Patterns are shown 1..25 and stored 0..24.
      {"DialEditPattern", [](QWidget* w) { test::Dial(w, 3); },
       [](const TLcfAnimationCellItem& c) { return c.pattern == 2; }},
      {"DialEditPattern", [](QWidget* w) { test::Dial(w, 30); },
       [](const TLcfAnimationCellItem& c) { return c.pattern == 24; }},
      {"DialEditZoom", [](QWidget* w) { static_cast<TDialEdit*>(w)->Step(1); },
       [](const TLcfAnimationCellItem& c) { return c.zoom == 105; }},
      {"DialEditZoom", [](QWidget* w) { test::Dial(w, 10); },
       [](const TLcfAnimationCellItem& c) { return c.zoom == 20; }},
      {"DialEditZoom", [](QWidget* w) { test::Dial(w, 900); },
       [](const TLcfAnimationCellItem& c) { return c.zoom == 800; }},
      {"DialEditTransparency", [](QWidget* w) { static_cast<TDialEdit*>(w)->Step(2); },
       [](const TLcfAnimationCellItem& c) { return c.transparency == 10; }},
      {"DialEditRed", [](QWidget* w) { static_cast<TDialEdit*>(w)->Step(-1); },
       [](const TLcfAnimationCellItem& c) { return c.red == 90; }},
      {"DialEditBlue", [](QWidget* w) { test::Dial(w, 250); },
       [](const TLcfAnimationCellItem& c) { return c.blue == 200; }},
      {"SliderGreen", [](QWidget* w) { static_cast<TSlider*>(w)->SetPosition(15); },
       [](const TLcfAnimationCellItem& c) { return c.green == 150; }},
      // A value between two slider steps stays as typed.
      {"DialEditSat", [](QWidget* w) { test::Dial(w, 155); },
       [](const TLcfAnimationCellItem& c) { return c.saturation == 155; }},
  };
  // On a new cell, zoom steps by 5 from 100, giving 105, and is clamped to 20..800. Two
  // transparency steps give 10. One red step down gives 90. Blue stops at 200. The green slider
  // writes its position times ten, so 15 gives 150.
  for (const Case& c : cases) {
    TLcfAnimationCellItem cell(1);
    TFormEDAnimationCell dialog(cell, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cell Settings"));
    c.set(Find<QWidget>(dialog, c.control));
    EXPECT_TRUE(c.stored(dialog.Cell())) << c.control;
  }
}

TEST(AnimationCellDialog, SlidersShowTheValueInTensAndFollowTheEdits) {
  TLcfAnimationCellItem cell(1);
  cell.red = 70;
  cell.saturation = 155;
  TFormEDAnimationCell dialog(cell, nullptr);
  // A slider maximum of 20 in tens covers the 0..200 colour range; red 70 sits at position 7.
  EXPECT_EQ(Find<TSlider>(dialog, "SliderRed")->Max(), 20);
  EXPECT_EQ(Find<TSlider>(dialog, "SliderRed")->Position(), 7);
  // Saturation 155 falls between slider steps: the slider shows 15 while the dial keeps 155.
  EXPECT_EQ(Find<TSlider>(dialog, "SliderSat")->Position(), 15);
  EXPECT_EQ(Find<TDialEdit>(dialog, "DialEditSat")->Value(), 155);
  // The stored pattern 0 of a new cell is shown as 1.
  EXPECT_EQ(Find<TDialEdit>(dialog, "DialEditPattern")->Value(), 1);
  test::Dial(Find<QWidget>(dialog, "DialEditBlue"), 180);
  // Typing 180 moves the blue slider to 18 and writes 180 to the working cell.
  EXPECT_EQ(Find<TSlider>(dialog, "SliderBlue")->Position(), 18);
  EXPECT_EQ(dialog.Cell().blue, 180);
}

// The bar runs through the hues; the cell's colour values act on it as on the
// cell's picture: no red leaves no red, no saturation leaves greys.
TEST(AnimationCellDialog, ColourBarShowsTheColourAdjustment) {
  const QSize size(200, 4);
  const QImage neutral = CellColorBar(size, 100, 100, 100, 100);
  ASSERT_EQ(neutral.size(), size);
  // Every row of the bar is the same, so only row 0 is walked across the width.
  EXPECT_EQ(neutral.pixel(0, 0), qRgb(255, 0, 0));  // the ramp starts at pure red
  EXPECT_EQ(neutral.pixel(0, 3), neutral.pixel(0, 0));
  bool sawGreen = false;
  for (int x = 0; x < size.width(); ++x) sawGreen = sawGreen || neutral.pixel(x, 0) == qRgb(0, 255, 0);
  EXPECT_TRUE(sawGreen);

  // The arguments after the size are red, green, blue and saturation. Red 0 must clear the red
  // channel at every x, and saturation 0 must leave greys.
  const QImage noRed = CellColorBar(size, 0, 100, 100, 100);
  const QImage grey = CellColorBar(size, 100, 100, 100, 0);
  for (int x = 0; x < size.width(); ++x) {
    EXPECT_EQ(qRed(noRed.pixel(x, 0)), 0) << x;
    // Greys within what 5-6-5 colour can tell apart.
    const QRgb p = grey.pixel(x, 0);
    // 8 is the tolerance because the channels come out of 5-6-5 colour and may differ by one step
    // of the coarser 5-bit channels.
    EXPECT_LE(std::abs(qRed(p) - qGreen(p)), 8) << x;
    EXPECT_LE(std::abs(qBlue(p) - qGreen(p)), 8) << x;
  }

  // Dialling red to 0 on a new cell must give the same bar as CellColorBar with red 0 and the
  // other values at 100, so the dialog passes the cell's own values through.
  TLcfAnimationCellItem cell(1);
  TFormEDAnimationCell dialog(cell, nullptr);
  test::Dial(Find<QWidget>(dialog, "DialEditRed"), 0);
  EXPECT_EQ(dialog.ColorBar(size), noRed);
}

TEST(AnimationCellDialog, OkWritesTheCellAndCancelLeavesIt) {
  for (bool ok : {false, true}) {
    TLcfAnimationCellItem cell(3);
    // x is not a control in the dialog; it is set so the checks show that OK leaves untouched
    // fields alone.
    cell.x = -40;
    const Bytes before = cell.Encode();
    bool result = !ok;
    AnswerWith([](QWidget& dialog) { test::Dial(Find<QWidget>(dialog, "DialEditZoom"), 250); }, ok,
               [&] { result = RunAnimationCell(cell, nullptr); });
    EXPECT_EQ(result, ok);
    EXPECT_EQ(cell.Id(), 3);
    EXPECT_EQ(cell.x, -40);
    if (ok) {
      EXPECT_EQ(cell.zoom, 250);
    } else {
      EXPECT_EQ(cell.Encode(), before);
    }
  }
}

// ---- frame tools ------------------------------------------------------------------

// An animation of `frames` frames; frame f holds one visible cell at x = f²
// (frame 3: a second cell too).
std::unique_ptr<TLcfAnimationItem> SampleAnimation(int frames) {
  auto animation = std::make_unique<TLcfAnimationItem>(1);
  animation->SetFrameCount(frames);
  // x = f² gives every frame a different cell, 1, 4, 9, 16 and so on, so copying or tweening
  // changes the encoded bytes.
  for (int f = 1; f <= frames; ++f) animation->Frame(f)->cells.Append().x = f * f;
  // Frame 3 gets a second cell at x = 99, so the tools also have a frame whose cell counts differ.
  animation->Frame(3)->cells.Append().x = 99;
  return animation;
}

class AnimationToolsTest : public ::testing::Test {
 protected:
  // Reset in both constructor and destructor so remembered tool choices neither leak in from an
  // earlier test nor out to a later one.
  AnimationToolsTest() { TDataBaseMemory::Shared().Reset(); }
  ~AnimationToolsTest() override { TDataBaseMemory::Shared().Reset(); }
};

TEST_F(AnimationToolsTest, ToolsOpenOnTheirInitialValues) {
  TFormEDAnimationComplement tweening(12, nullptr);
  EXPECT_EQ(tweening.windowTitle(), QStringLiteral("Tweening"));
  // On 12 frames, tweening opens from frame 1 to the last frame, across cells 1 to 8, with all
  // three objects on.
  const TweeningChoice tween = tweening.Choice();
  EXPECT_EQ(tween.fromFrame, 1);
  EXPECT_EQ(tween.toFrame, 12);
  EXPECT_EQ(tween.fromCell, 1);
  EXPECT_EQ(tween.toCell, 8);
  EXPECT_TRUE(tween.objects.pattern && tween.objects.positionZoom && tween.objects.transparency);

  TFormEDAnimationManyCell batch(12, nullptr);
  EXPECT_EQ(batch.windowTitle(), QStringLiteral("Cell Batch Setting"));
  auto* frames = Find<TMarkListBox>(batch, "ListBoxFrames");
  ASSERT_EQ(frames->count(), 12);
  // Frame rows are labelled with three-digit, 1-based numbers.
  EXPECT_EQ(frames->item(0)->text(), QStringLiteral("< 001 >"));
  EXPECT_EQ(frames->item(11)->text(), QStringLiteral("< 012 >"));
  const CellBatchSettings settings = batch.Settings();
  EXPECT_TRUE(settings.frames.empty());
  // A new batch marks no frames and no cells and turns on none of the four groups, while the dials
  // hold the neutral values.
  EXPECT_EQ(settings.cells, (std::array<bool, 8>{}));
  EXPECT_FALSE(settings.pattern || settings.zoom || settings.transparency || settings.colour);
  EXPECT_EQ(Find<TDialEdit>(batch, "DialEditPattern")->Value(), 1);
  EXPECT_EQ(Find<TDialEdit>(batch, "DialEditZoom")->Value(), 100);
  EXPECT_EQ(Find<TDialEdit>(batch, "DialEditTransparency")->Value(), 0);
  for (const char* name : {"DialEditRed", "DialEditGreen", "DialEditBlue", "DialEditSat"})
    EXPECT_EQ(Find<TDialEdit>(batch, name)->Value(), 100) << name;

  TFormEDAnimationFrameTool tool(12, nullptr);
  EXPECT_EQ(tool.windowTitle(), QStringLiteral("Copy/Clear Cells"));
  // Copy mode is the default with target frame 1. Choosing clear disables the target dial, which
  // clear does not use.
  const FrameToolChoice copy = tool.Choice();
  EXPECT_EQ(copy.fromFrame, 1);
  EXPECT_EQ(copy.toFrame, 12);
  EXPECT_EQ(copy.target, 1);
  EXPECT_FALSE(copy.clear);
  EXPECT_TRUE(Find<QWidget>(tool, "DialEditTarget")->isEnabled());
  Find<QRadioButton>(tool, "RadioButtonClear")->click();
  EXPECT_FALSE(Find<QWidget>(tool, "DialEditTarget")->isEnabled());
}

// Each tool works on a copy: OK gives the record what the record's own
// operation gives, Cancel leaves every byte of it.
TEST_F(AnimationToolsTest, OkAppliesTheRecordOperationAndCancelLeavesTheRecord) {
  // Worked cases on a 6-frame sample. Tweening over frames 1..5 on cell 1 with the pattern off
  // matches Tween(1, 5, 1, 1, {false, true, true}). The batch marks rows 1 and 2, which are frames
  // 2 and 3, and cell 2, which is index 1. It also stores the shown pattern 5 as 4 and colour
  // green 30. Copy passes from 3, to 2 and target 5 as typed, and clear covers frames 2..4.
  struct Case {
    const char* name;
    std::function<bool(TLcfAnimationItem&)> run;
    std::function<void(QWidget&)> drive;
    std::function<void(TLcfAnimationItem&)> expected;  // the record operation itself
  } cases[] = {
      {"tweening", [](TLcfAnimationItem& a) { return RunAnimationTweening(a, nullptr); },
       [](QWidget& d) {
         test::Dial(Find<QWidget>(d, "DialEditFrameFrom"), 1);
         test::Dial(Find<QWidget>(d, "DialEditFrameTo"), 5);
         test::Dial(Find<QWidget>(d, "DialEditCellTo"), 1);
         Find<QCheckBox>(d, "CheckBoxPattern")->setChecked(false);
       },
       [](TLcfAnimationItem& a) {
         a.Tween(1, 5, 1, 1, {false, true, true});
       }},
      {"cell batch", [](TLcfAnimationItem& a) { return RunAnimationCellBatch(a, nullptr); },
       [](QWidget& d) {
         auto* frames = Find<TMarkListBox>(d, "ListBoxFrames");
         frames->ClickLineMark(1, false);
         frames->ClickLineMark(2, false);
         Find<QCheckBox>(d, "CheckBoxCell2")->setChecked(true);
         Find<QGroupBox>(d, "GroupBoxPattern")->setChecked(true);
         test::Dial(Find<QWidget>(d, "DialEditPattern"), 5);
         Find<QGroupBox>(d, "GroupBoxColor")->setChecked(true);
         test::Dial(Find<QWidget>(d, "DialEditGreen"), 30);
       },
       [](TLcfAnimationItem& a) {
         CellBatchSettings s;
         s.frames = {2, 3};
         s.cells[1] = true;
         s.pattern = 4;
         s.colour = std::array<int32_t, 4>{100, 30, 100, 100};
         a.ApplyCellBatch(s);
       }},
      {"copy", [](TLcfAnimationItem& a) { return RunAnimationFrameTool(a, nullptr); },
       [](QWidget& d) {
         test::Dial(Find<QWidget>(d, "DialEditFrameFrom"), 3);
         test::Dial(Find<QWidget>(d, "DialEditFrameTo"), 2);
         test::Dial(Find<QWidget>(d, "DialEditTarget"), 5);
       },
       [](TLcfAnimationItem& a) { a.CopyFrames(3, 2, 5); }},
      {"clear", [](TLcfAnimationItem& a) { return RunAnimationFrameTool(a, nullptr); },
       [](QWidget& d) {
         test::Dial(Find<QWidget>(d, "DialEditFrameFrom"), 2);
         test::Dial(Find<QWidget>(d, "DialEditFrameTo"), 4);
         Find<QRadioButton>(d, "RadioButtonClear")->click();
       },
       [](TLcfAnimationItem& a) { a.ClearFrames(2, 4); }},
  };
  for (const Case& c : cases) {
    for (bool ok : {false, true}) {
      // Reset for every run so the previous case's remembered values do not change the dialog's
      // starting state.
      TDataBaseMemory::Shared().Reset();
      auto animation = SampleAnimation(6);
      const Bytes before = animation->Encode();
      auto expected = SampleAnimation(6);
      c.expected(*expected);
      // A case whose operation changed nothing could not tell OK from Cancel, so the test stops
      // here.
      ASSERT_NE(expected->Encode(), before) << c.name;  // the case changes something
      bool result = !ok;
      AnswerWith(c.drive, ok, [&] { result = c.run(*animation); });
      EXPECT_EQ(result, ok) << c.name;
      EXPECT_EQ(animation->Id(), 1) << c.name;
      EXPECT_EQ(animation->Encode(), ok ? expected->Encode() : before) << c.name << (ok ? " OK" : " Cancel");
    }
  }
}

// A "to" frame at the last frame is remembered as 65535 and so follows the
// animation's length; any other value is remembered as it is. Cancel
// remembers nothing.
TEST_F(AnimationToolsTest, RememberedToFrameFollowsTheLastFrame) {
  using Memory = TAnimationToolMemory;
  struct Case {
    const char* name;
    std::function<bool(TLcfAnimationItem&)> run;
    std::function<int()> remembered;
  } cases[] = {
      {"tweening", [](TLcfAnimationItem& a) { return RunAnimationTweening(a, nullptr); },
       [] { return TDataBaseMemory::Shared().animationTools.tweening.toFrame; }},
      {"copy/clear", [](TLcfAnimationItem& a) { return RunAnimationFrameTool(a, nullptr); },
       [] { return TDataBaseMemory::Shared().animationTools.frameTool.toFrame; }},
  };
  for (const Case& c : cases) {
    TDataBaseMemory::Shared().Reset();
    // Opens the tool on an animation of `frames` frames and returns the "to" value the dialog
    // first showed. A `to` of 0 leaves the dial untouched; otherwise the dial is set to `to`
    // before the button is pressed.
    auto runSetting = [&](int frames, int to, bool ok) {
      auto animation = SampleAnimation(frames);
      int shown = 0;
      AnswerWith(
          [&](QWidget& d) {
            auto* edit = Find<TDialEdit>(d, "DialEditFrameTo");
            shown = edit->Value();
            if (to > 0) edit->SetValue(to);
          },
          ok, [&] { c.run(*animation); });
      return shown;
    };
    EXPECT_EQ(runSetting(8, 0, true), 8) << c.name;  // the initial "to" is the last frame
    // The untouched last frame of 8 is remembered as the last-frame marker, not as 8.
    EXPECT_EQ(c.remembered(), Memory::kLastFrame) << c.name;
    // Because the marker was remembered, the dial opens at 12 on a 12-frame animation.
    EXPECT_EQ(runSetting(12, 5, true), 12) << c.name;  // still the last frame of a longer one
    EXPECT_EQ(c.remembered(), 5) << c.name;
    // After 5 is remembered, the dial opens at 5. Typing 12 and pressing Cancel remembers nothing.
    EXPECT_EQ(runSetting(12, 12, false), 5) << c.name;
    EXPECT_EQ(c.remembered(), 5) << c.name;
    EXPECT_EQ(runSetting(4, 0, true), 4) << c.name;  // 5 is beyond 4 frames: shown as 4
    // The remembered 5 is clamped to 4 for a 4-frame animation; OK on that last frame stores the
    // marker again.
    EXPECT_EQ(c.remembered(), Memory::kLastFrame) << c.name;
  }
}

TEST_F(AnimationToolsTest, OtherValuesAreRememberedForTheNextRun) {
  auto sample = SampleAnimation(6);
  // The same 6-frame animation goes through all three tools in turn. Each tool's remembered
  // choices are then read back by opening a fresh dialog.
  TLcfAnimationItem& animation = *sample;
  AnswerWith(
      [](QWidget& d) {
        test::Dial(Find<QWidget>(d, "DialEditFrameFrom"), 2);
        test::Dial(Find<QWidget>(d, "DialEditCellFrom"), 3);
        Find<QCheckBox>(d, "CheckBoxTransparency")->setChecked(false);
      },
      true, [&] { RunAnimationTweening(animation, nullptr); });
  TFormEDAnimationComplement tweening(6, nullptr);
  // The next tweening dialog opens on the remembered start frame 2 and start cell 3, with
  // transparency off and pattern still on.
  EXPECT_EQ(tweening.Choice().fromFrame, 2);
  EXPECT_EQ(tweening.Choice().fromCell, 3);
  EXPECT_FALSE(tweening.Choice().objects.transparency);
  EXPECT_TRUE(tweening.Choice().objects.pattern);

  AnswerWith(
      [](QWidget& d) {
        // Row 4 is frame 5. The zoom step from 100 gives 105.
        Find<TMarkListBox>(d, "ListBoxFrames")->ClickLineMark(4, false);
        Find<QCheckBox>(d, "CheckBoxCell8")->setChecked(true);
        Find<QGroupBox>(d, "GroupBoxZoom")->setChecked(true);
        static_cast<TDialEdit*>(Find<QWidget>(d, "DialEditZoom"))->Step(1);
      },
      true, [&] { RunAnimationCellBatch(animation, nullptr); });
  // Remembered frames beyond the new frame count are dropped, while the marked cell 8 and the zoom
  // survive.
  TFormEDAnimationManyCell batch(3, nullptr);  // frame 5 is no longer there
  CellBatchSettings settings = batch.Settings();
  EXPECT_TRUE(settings.frames.empty());
  EXPECT_TRUE(settings.cells[7]);
  EXPECT_EQ(settings.zoom, 105);
  TFormEDAnimationManyCell longer(6, nullptr);
  // On a 6-frame animation, frame 5 is marked again.
  EXPECT_EQ(longer.Settings().frames, std::vector<int>{5});

  AnswerWith([](QWidget& d) { Find<QRadioButton>(d, "RadioButtonClear")->click(); }, true,
             [&] { RunAnimationFrameTool(animation, nullptr); });
  TFormEDAnimationFrameTool tool(6, nullptr);
  // Clear mode is remembered, so the target dial opens disabled.
  EXPECT_TRUE(tool.Choice().clear);
  EXPECT_FALSE(Find<QWidget>(tool, "DialEditTarget")->isEnabled());
}

}  // namespace
}  // namespace tessaly
