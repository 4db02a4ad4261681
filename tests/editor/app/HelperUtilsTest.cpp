/*
 * Checks the editor's helper functions against a scripted prompter and real Qt widgets. The
 * message box wrappers must record the application caption, the text and their own flags. The
 * placement helpers must keep frames inside a screen rectangle and centre dialogs over their
 * owner. The folder-tree delete must refuse an empty path and report the refusal to the user.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "editor/app/HelperUtils.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using namespace msgbox;

TEST(MessageBoxHelpers, UseTheApplicationTitleAndTheirFlags) {
  // The prompter hands out its answers in order, so AskYesNo first meets kIdNo and returns false,
  // then meets kIdYes and returns true.
  ScriptedPrompter prompter({kIdOk, kIdOk, kIdNo, kIdYes});
  ErrorBox(prompter, "Unable to create folder.");
  InfoBox(prompter, "Done.");
  EXPECT_FALSE(AskYesNo(prompter, "Create it?"));
  EXPECT_TRUE(AskYesNo(prompter, "Create it?"));
  EXPECT_EQ(ShowMessageBox(prompter, "Are you sure you want to save?", 0x33),
            kIdYes);  // script used up: default

  const auto& asked = prompter.Asked();
  // Each helper call records exactly one question, including the fifth one, which got no scripted
  // answer.
  ASSERT_EQ(asked.size(), 5u);
  for (const auto& question : asked) EXPECT_EQ(question.caption, "Tessaly");
  EXPECT_EQ(asked[0].flags, 0x10u);
  EXPECT_EQ(asked[0].text, "Unable to create folder.");
  EXPECT_EQ(asked[1].flags, 0x40u);
  EXPECT_EQ(asked[2].flags, 0x24u);
  EXPECT_EQ(asked[4].flags, 0x33u);
}

// Trace: a 300×200 frame at 900,700 would reach 1200,900, so its right edge is pulled to 1024 and
// its bottom to 768, giving 724,568. For the oversized frame, clamping the right edge gives a
// negative x, and the left clamp then wins with 0. On the second screen the right edge is 2304, so
// 2304-300 gives 2004.
TEST(Placement, KeptOnScreenClampsRightAndBottomFirst) {
  const QRect screen(0, 0, 1024, 768);
  struct Case {
    QRect frame;
    QPoint expected;
  } cases[] = {
      {{100, 100, 300, 200}, {100, 100}},
      {{900, 700, 300, 200}, {724, 568}},
      {{-50, -20, 300, 200}, {0, 0}},
      {{500, 500, 2000, 1000}, {0, 0}},  // larger than the screen: top-left stays visible
  };
  for (const Case& c : cases) EXPECT_EQ(KeptOnScreen(c.frame, screen), c.expected) << c.frame.x();
  const QRect secondScreen(1024, 0, 1280, 1024);
  EXPECT_EQ(KeptOnScreen({2200, 10, 300, 200}, secondScreen), QPoint(2004, 10));
  EXPECT_EQ(KeptOnScreen({100, 10, 300, 200}, secondScreen), QPoint(1024, 10));
}

// First case: 401/2=200, 201/2=100, 301/2=150 and 101/2=50. Second case: 3/2=1 and 7/2=3, giving
// -103,-53.
TEST(Placement, CenteredOverRoundsHalvesTowardZero) {
  EXPECT_EQ(CenteredOver({100, 100, 401, 301}, {201, 101}), QPoint(100 + 200 - 100, 100 + 150 - 50));
  EXPECT_EQ(CenteredOver({-101, -51, 3, 3}, {7, 7}), QPoint(-101 + 1 - 3, -51 + 1 - 3));
}

TEST(Placement, DialogsGoOverTheirOwnerAndStayOnScreen) {
  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);
  owner.show();
  QWidget dialog(&owner, Qt::Dialog);
  dialog.resize(200, 100);
  CenterOverOwner(&dialog);
  dialog.show();
  QPoint ownerCorner = owner.frameGeometry().topLeft();
  QSize ownerSize = owner.frameGeometry().size();
  // The expected corner uses the owner's frame size, including decorations, and half the dialog's
  // 200×100.
  EXPECT_EQ(dialog.frameGeometry().topLeft(),
            ownerCorner + QPoint(ownerSize.width() / 2 - 100, ownerSize.height() / 2 - 50));

  PlaceBesideOwner(&dialog, 14, 20);
  // PlaceBesideOwner offsets from the owner's client geometry, not from its frame.
  EXPECT_EQ(dialog.pos(), owner.geometry().topLeft() + QPoint(14, 20));

  QRect available = dialog.screen()->availableGeometry();
  // An offset of twice the available area would push the dialog off screen, so it is pulled back
  // until its frame's bottom-right meets the available area's.
  PlaceBesideOwner(&dialog, available.width() * 2, available.height() * 2);
  EXPECT_EQ(dialog.frameGeometry().bottomRight(), available.bottomRight());
}

TEST(DeleteFolderTree, RefusalIsReportedToTheUser) {
  ScriptedPrompter prompter;
  test::ScratchFolder folder;
  EXPECT_EQ(DeleteFolderTree(prompter, "", folder.Path()), DeleteTreeResult::kRefused);
  ASSERT_EQ(prompter.Asked().size(), 1u);
  EXPECT_EQ(
      prompter.Asked()[0].text,
      "Internal Error - An attempt to delete the whole harddisk was prevented. Please report this error!");
  EXPECT_EQ(prompter.Asked()[0].caption, "Tessaly");
  EXPECT_EQ(prompter.Asked()[0].flags, 0x10u);

  std::filesystem::create_directories(folder / "TARN_TEMP" / "sub");
  // A real folder with a subfolder is deleted without any further question.
  EXPECT_EQ(DeleteFolderTree(prompter, folder / "TARN_TEMP", folder.Path()), DeleteTreeResult::kDeleted);
  EXPECT_EQ(prompter.Asked().size(), 1u);
}

}  // namespace
}  // namespace tessaly
