// The editor's command-line argument: a project folder anywhere opens, its parent
// becoming the project base folder; a missing folder or a folder that is not a
// project is reported and leaves the editor usable.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>

#include "EditorFolderFixture.h"
#include "editor/app/MainUnit.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class CommandLineProjectTest : public test::EditorFolderFixture {};

TEST_F(CommandLineProjectTest, OpensAProjectFolderAnywhereAndReportsOthers) {
  {
    TFormLcfMain main(*data_);
    fs::create_directories(base_ / "Quest");
    main.ProjectManager().CreateProject("Quest", "T");
    ASSERT_TRUE(main.ProjectManager().IsOpen());
    main.ProjectManager().CloseProject();
  }
  const fs::path games = root_ / "Games";
  fs::create_directories(games / "Empty");
  fs::rename(base_ / "Quest", games / "Quest");

  TFormLcfMain main(*data_);
  main.OpenProjectFolder(games / "Quest" / "");
  ASSERT_TRUE(main.ProjectManager().IsOpen());
  EXPECT_EQ(main.ProjectManager().FolderName(), "Quest");
  EXPECT_EQ(fs::path(data_->ProjectBasePath()).lexically_normal(), (games / "").lexically_normal());
  EXPECT_TRUE(prompter_.Asked().empty());

  main.OpenProjectFolder(games / "Nowhere");
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_NE(prompter_.Asked().back().text.find("does not exist"), std::string::npos);
  EXPECT_TRUE(main.ProjectManager().IsOpen()) << "a missing folder leaves the open project alone";

  const fs::path baseBefore = data_->ProjectBasePath();
  main.OpenProjectFolder(games / "Empty");
  EXPECT_FALSE(main.ProjectManager().IsOpen());
  EXPECT_EQ(prompter_.Asked().size(), 2u) << "the load's own message";
  EXPECT_EQ(data_->ProjectBasePath(), baseBefore);
}

}  // namespace
}  // namespace tessaly
