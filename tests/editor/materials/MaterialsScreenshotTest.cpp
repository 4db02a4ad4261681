// Pictures of the walking graphic picker, the event graphic picker's tiles and
// the Resource Manager for a person
// to look at; run on demand (--gtest_also_run_disabled_tests).
// TESSALY_SCREENSHOT_DIR names the folder (default: the temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "../app/EditorFolderFixture.h"
#include "core/graphics/ImageFile.h"
#include "editor/materials/MaterialBase.h"
#include "editor/materials/SelFace.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

void Shoot(QWidget& widget, const char* name) {
  const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
  const QString path = (folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder)) +
                       QStringLiteral("/%1.png").arg(QString::fromLatin1(name));
  widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(path));
}

class MaterialsScreenshots : public test::EditorFolderFixture {};

TEST_F(MaterialsScreenshots, DISABLED_CharacterPickersAndResourceManager) {
  const fs::path project = base_ / "Project1";
  ImageBitmap sheet(288, 256, 8);
  sheet.Colors()[0] = {255, 0, 255};
  sheet.Colors()[1] = {40, 90, 200};
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 288; ++x) sheet.Row(y)[x] = (x % 24 > 4 && x % 24 < 19 && y % 32 > 4) ? 1 : 0;
  fs::create_directories(project / "CharSet");
  SaveImageFile(sheet, project / "CharSet" / "People.png");
  SaveImageFile(sheet, editor_ / "RTP" / "CharSet" / "Townsfolk_of_the_northern_harbour_district.png");
  data_->SetProjectFolder(project / "");

  TFormSelChar picker(nullptr, *data_);
  picker.SelectName(QStringLiteral("People"));
  Shoot(picker, "character-picker");
  // Upper tiles with a transparent ring around each: the tile panel shows the backdrop there.
  ImageBitmap tiles(480, 256, 8);
  tiles.Colors()[0] = {255, 0, 255};
  tiles.Colors()[1] = {200, 120, 40};
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 480; ++x)
      tiles.Row(y)[x] = (x % 16 > 3 && x % 16 < 12 && y % 16 > 3 && y % 16 < 12) ? 1 : 0;
  fs::create_directories(project / "ChipSet");
  SaveImageFile(tiles, project / "ChipSet" / "World.png");
  TFormSelEvChar event(nullptr, *data_, [] { return std::string("World"); });
  event.SelectName(QStringLiteral("*Tileset 1"));
  Shoot(event, "event-graphic-tiles");

  TFormMaterialBase manager(nullptr, *data_, TMaterialsMemory::Shared(), MaterialFileDialogs::Standard());
  manager.ChooseFolder(5);  // CharSet
  Shoot(manager, "resource-manager");
}

}  // namespace
}  // namespace tessaly
