// Pictures of the animation page's dialogs and graphic picker for a person to
// look at; run on demand (--gtest_also_run_disabled_tests). The folder is
// TESSALY_SCREENSHOT_DIR (default: the temporary folder); TESSALY_SCREENSHOT_RTP
// may name an RTP folder whose battle sheets the picker then shows.
#include <gtest/gtest.h>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "core/graphics/MaterialSource.h"
#include "core/project/MaterialLookup.h"
#include "editor/dbedit/AnimationDialogs.h"
#include "editor/dbedit/SelBattle.h"

namespace tessaly {
namespace {

class AnimationScreenshots : public test::DbEditProject {};

TEST_F(AnimationScreenshots, DISABLED_AnimationDialogsAndGraphicPicker) {
  TFormEDAnimationFrameMax frameCount(20, nullptr);
  test::ShootWidget(frameCount, "animation-frame-count");

  TLcfAnimationTimingItem timing(1);
  timing.frame = 4;
  timing.sound.fileName = "Thunder";
  timing.flashScope = TLcfAnimationTimingItem::kTarget;
  timing.flashRed = 31;
  timing.flashGreen = 20;
  timing.flashBlue = 6;
  TFormEDAnimationTiming timingDialog(context_, timing, 20, nullptr);
  test::ShootWidget(timingDialog, "animation-timing");
  timing.flashScope = TLcfAnimationTimingItem::kNone;
  TFormEDAnimationTiming noFlash(context_, timing, 20, nullptr);
  test::ShootWidget(noFlash, "animation-timing-no-flash");

  TLcfAnimationCellItem cell(1);
  cell.pattern = 6;
  cell.zoom = 125;
  cell.red = 150;
  cell.saturation = 60;
  TFormEDAnimationCell cellDialog(cell, nullptr);
  test::ShootWidget(cellDialog, "animation-cell");

  TFormEDAnimationComplement tweening(20, nullptr);
  test::ShootWidget(tweening, "animation-tweening");
  TFormEDAnimationManyCell batch(20, nullptr);
  test::ShootWidget(batch, "animation-cell-batch");
  TFormEDAnimationFrameTool tool(20, nullptr);
  test::ShootWidget(tool, "animation-copy-clear");

  const std::filesystem::path rtp(qgetenv("TESSALY_SCREENSHOT_RTP").toStdString());
  context_.rtpFolder = rtp;
  context_.resolver = FolderMaterialResolver({folder_.Path(), rtp});
  std::vector<std::string> names = ListMaterials(folder_.Path(), rtp, "Battle", kPictureExtensionList);
  TFormSelBattle picker(context_, {names.empty() ? ByteString() : StripRtpMark(names.front()), false},
                        nullptr);
  test::ShootWidget(picker, "animation-graphic-picker");
  TFormSelBattle largePicker(context_, {"", true}, nullptr);
  test::ShootWidget(largePicker, "animation-graphic-picker-large");
}

}  // namespace
}  // namespace tessaly
