// The database window of the running editor finds the pictures of its previews
// in the project first and then in the run-time package.
#include <gtest/gtest.h>

#include <QWidget>

#include "../app/EditorFolderFixture.h"
#include "core/storage/Clipboard.h"
#include "editor/dbedit/DataBaseForm.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class DataBaseContextTest : public test::EditorFolderFixture {};

// Hero exists in both the project and the run-time package, and the project copy is expected.
// Guard exists only in the package, and Nobody exists nowhere, so the resolver returns an empty
// path for it.
TEST_F(DataBaseContextTest, PreviewsFindProjectAndRunTimePackagePictures) {
  const fs::path project = base_ / "Project1";
  fs::create_directories(project / "FaceSet");
  fs::create_directories(project / "CharSet");
  test::WriteFile(editor_ / "RTP" / "CharSet" / "Hero.png", "rtp");
  test::WriteFile(project / "CharSet" / "Hero.png", "project");
  test::WriteFile(project / "FaceSet" / "Faces.png", "project");
  test::WriteFile(editor_ / "RTP" / "CharSet" / "Guard.png", "rtp");
  data_->SetProjectFolder(project);

  TLcfDataBase database;
  MemoryClipboard clipboard;
  // Besides the resolver, the context must hold the very database passed in, the project folder,
  // and the package folder inside the editor folder.
  TDataBaseContext context = DataBaseContextFor(*data_, database, clipboard);
  ASSERT_TRUE(context.resolver);
  struct Case {
    const char* folder;
    const char* name;
    fs::path found;
  } cases[] = {
      {"CharSet", "Hero", project / "CharSet" / "Hero.png"},
      {"FaceSet", "Faces", project / "FaceSet" / "Faces.png"},
      {"CharSet", "Guard", editor_ / "RTP" / "CharSet" / "Guard.png"},
      {"CharSet", "Nobody", {}},
  };
  for (const Case& c : cases) {
    // Both sides are normalized so that dot segments or doubled separators in how the resolver
    // builds a path do not fail the comparison.
    EXPECT_EQ(context.resolver(c.folder, c.name).lexically_normal(), c.found.lexically_normal())
        << c.folder << "/" << c.name;
  }
  EXPECT_EQ(&context.database, &database);
  EXPECT_EQ(context.projectFolder, project);
  // fs::equivalent compares the directories on disk, so a different spelling of the same folder
  // still passes.
  EXPECT_TRUE(fs::equivalent(context.rtpFolder, editor_ / "RTP")) << context.rtpFolder;
}

}  // namespace
}  // namespace tessaly
