/*
 * Drives the material manager window through its buttons, using a temporary editor folder, a
 * project folder and a separate outside folder that holds the source pictures. The fixture
 * replaces the file dialogs with hooks. The open and save hooks record each request and answer
 * with chosen_. The transparent-colour hook marks transparentIndex_, or cancels when it is
 * negative. Each test writes files, builds a manager on a named folder, selects lines and clicks
 * buttons, then checks the disk, the list lines, the prompts and the shared TMaterialsMemory.
 * SetUp and TearDown reset that memory, so no folder or format choice carries over between tests.
 */
#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "../app/EditorFolderFixture.h"
#include "core/graphics/ImageFile.h"
#include "editor/materials/MaterialBase.h"
#include "editor/materials/MaterialBase2.h"
#include "editor/materials/MaterialPickers.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class ResourceManagerTest : public test::EditorFolderFixture {
 protected:
  // The project folder is given with a trailing separator (project_ / ""). Save shares the open
  // hook, so exports and imports both append to requests_ and both receive chosen_. An empty
  // chosen_ stands for a cancelled dialog.
  void SetUp() override {
    EditorFolderFixture::SetUp();
    fs::create_directories(project_);
    fs::create_directories(outside_);
    data_->SetProjectFolder(project_ / "");
    TMaterialsMemory::Shared().Reset();
    dialogs_.open = [this](QWidget*, const MaterialFileDialogs::Request& request) {
      requests_.push_back(request);
      return chosen_;
    };
    dialogs_.save = dialogs_.open;
    // A negative transparentIndex_ cancels the pick. Any other value makes that palette index
    // transparent and accepts, so the default 0 accepts with index 0.
    dialogs_.pickTransparent = [this](QWidget*, ImageBitmap& image) {
      if (transparentIndex_ < 0) return false;
      MakeIndexTransparent(image, uint8_t(transparentIndex_));
      return true;
    };
  }
  void TearDown() override {
    TMaterialsMemory::Shared().Reset();
    EditorFolderFixture::TearDown();
  }

  // An 8-bit picture; palette entry i is (i, 2i, 3i) and pixel (x, y) is (x + y) mod 8.
  fs::path Picture(const std::string& name, int width, int height, int bits = 8) {
    // The picture is always built at 8 bits and only converted when bits is 24, then saved under
    // outside_, so an import has to copy it into the project. Pixels use only indices 0 to 7, so
    // pixel (5, 0) is index 5 with colour (5, 10, 15), which the import tests compare after a
    // round trip.
    ImageBitmap image(width, height, 8);
    for (int i = 0; i < 256; ++i) image.Colors()[size_t(i)] = {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) image.Row(y)[x] = uint8_t((x + y) % 8);
    }
    if (bits == 24) image.ConvertTo24Bits();
    const fs::path file = outside_ / name;
    SaveImageFile(image, file);
    return file;
  }
  // Writes a one-byte placeholder, creating parent folders, so listing checks depend only on file
  // names and never on readable content.
  void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    test::WriteFile(file, "x");
  }
  // Picks the folder whose Name() equals folder. With no match, ChooseFolder is not called and the
  // manager keeps the folder held in the shared memory.
  std::unique_ptr<TFormMaterialBase> Manager(std::string_view folder) {
    auto manager = std::make_unique<TFormMaterialBase>(nullptr, *data_, TMaterialsMemory::Shared(), dialogs_);
    for (size_t i = 0; i < MaterialFolders().size(); ++i) {
      if (MaterialFolders()[i].Name() == folder) manager->ChooseFolder(int(i));
    }
    return manager;
  }
  static QStringList Lines(TFormMaterialBase& manager) {
    auto* list = manager.findChild<QListWidget*>("IconListBox2");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  // findItems(...).value(0) is null when no line matches, so an unknown line clears the current
  // item instead of keeping the old one.
  static void Select(TFormMaterialBase& manager, const QString& line) {
    auto* list = manager.findChild<QListWidget*>("IconListBox2");
    list->setCurrentItem(list->findItems(line, Qt::MatchExactly).value(0));
  }
  // Dereferences the child directly, so the named widget has to exist.
  static bool Enabled(TFormMaterialBase& manager, const char* name) {
    return manager.findChild<QWidget*>(name)->isEnabled();
  }

  fs::path project_ = base_ / "Project1";
  fs::path outside_ = root_ / "outside";
  MaterialFileDialogs dialogs_;
  std::vector<MaterialFileDialogs::Request> requests_;
  fs::path chosen_;
  // Starts at 0, which the pick hook accepts; cases set -1 to make the pick cancel.
  int transparentIndex_ = 0;
};

// Slime2 exists both in the project and as an RTP .bmp, yet it is listed once and unmarked. Slime2
// comes before Slime10, so names are ordered by their number rather than character by character.
// Bat exists only in the RTP and comes last with its mark.
TEST_F(ResourceManagerTest, ListsProjectNamesInNumberOrderThenRtpOnlyNamesOnceWithTheirMark) {
  Touch(project_ / "Monster" / "Slime10.png");
  Touch(project_ / "Monster" / "Slime2.png");
  Touch(editor_ / "RTP" / "Monster" / "Slime2.bmp");
  Touch(editor_ / "RTP" / "Monster" / "Bat.png");
  auto manager = Manager("Monster");
  EXPECT_EQ(Lines(*manager), (QStringList{"Slime2", "Slime10", "Bat <RTP>"}));
  EXPECT_FALSE(Enabled(*manager, "ButtonExport"));

  // With nothing selected, export is off; an RTP line allows export but not delete.
  Select(*manager, "Bat <RTP>");
  EXPECT_TRUE(Enabled(*manager, "ButtonExport"));
  EXPECT_FALSE(Enabled(*manager, "ButtonDelete"));
  manager->ButtonDeleteClick();  // even when called, an RTP material stays
  EXPECT_TRUE(fs::exists(editor_ / "RTP" / "Monster" / "Bat.png"));
  EXPECT_TRUE(prompter_.Asked().empty());

  // A project material enables delete and the format group; moving to Music then turns the format
  // group off.
  Select(*manager, "Slime2");
  EXPECT_TRUE(Enabled(*manager, "ButtonDelete"));
  EXPECT_TRUE(Enabled(*manager, "GroupBoxFormat"));
  manager->ChooseFolder(12);  // Music
  EXPECT_FALSE(Enabled(*manager, "GroupBoxFormat"));
}

TEST_F(ResourceManagerTest, ImportWritesTheFormatChosenAndSelectsTheImportedName) {
  const struct {
    const char* folder;
    int width, height;
    int format;
    int transparent;
    const char* written;
    std::string_view magic;
  } cases[] = {
      {"CharSet", 288, 256, 1, 5, "Hero.xyz", "XYZ1"},
      {"CharSet", 288, 256, 0, 0, "Hero.png", "\x89PNG"},
      {"Title", 320, 240, 0, -1, "Hero.png", "\x89PNG"},  // no transparent colour asked there
  };
  // Format 1 writes .xyz and format 0 writes .png, which is checked by the written file's leading
  // bytes (the PNG signature for .png). The Title case sets -1, which would cancel a pick, yet the
  // import succeeds, so Title never asks for a transparent colour.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.written);
    chosen_ = Picture("Hero.bmp", c.width, c.height);
    transparentIndex_ = c.transparent;
    // The shared memory is not reset between cases, so the format is set on each pass.
    TMaterialsMemory::Shared().importFormat = c.format;
    auto manager = Manager(c.folder);
    manager->ButtonImportClick();
    const fs::path written = project_ / c.folder / c.written;
    ASSERT_TRUE(fs::exists(written));
    EXPECT_TRUE(test::ReadFile(written).starts_with(c.magic));
    EXPECT_EQ(manager->SelectedName(), "Hero");
    const ImageBitmap back = LoadImageFile(written);
    EXPECT_EQ(back.ColorAt(5, 0), (RgbColor{5, 10, 15}));  // the picture looks the same
    // A transparent index 5 is moved to palette slot 0, and pixel (5, 0) is rewritten from 5 to 0,
    // while ColorAt still gives (5, 10, 15). Index 0 already is slot 0, so that case skips these
    // checks.
    if (c.transparent > 0) {
      EXPECT_EQ(back.Colors()[0], (RgbColor{5, 10, 15}));
      EXPECT_EQ(back.Row(0)[5], 0);
    }
    // Every case writes the same name, so the folder is removed to keep a later case from passing
    // on an earlier case's file.
    fs::remove_all(project_ / c.folder);
  }
}

TEST_F(ResourceManagerTest, RefusedOrCancelledImportsWriteNothing) {
  const struct {
    const char* folder;
    fs::path source;
    int transparent;
    const char* message;  // null: cancelled without a message
  } cases[] = {
      {"CharSet", Picture("Deep.bmp", 288, 256, 24), 0, "The image is not 256 Colors."},
      {"Title", Picture("Tall.bmp", 320, 480), 0, "Image size is invalid."},
      {"CharSet", Picture("Hero.bmp", 288, 256), -1, nullptr},
      {"Picture", outside_, 0, nullptr},  // a folder, not a file
  };
  // The case array built its three pictures before the loop, each under its own name. The prompter
  // is replaced on each pass so Asked() holds only this case's message. The disk check passes when
  // the folder is absent or empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source.filename().string());
    prompter_ = ScriptedPrompter();
    chosen_ = c.source;
    transparentIndex_ = c.transparent;
    auto manager = Manager(c.folder);
    manager->ButtonImportClick();
    EXPECT_FALSE(fs::exists(project_ / c.folder) && !fs::is_empty(project_ / c.folder));
    if (c.message) {
      ASSERT_EQ(prompter_.Asked().size(), 1u);
      EXPECT_EQ(prompter_.Asked()[0].text, c.message);
    }
  }
  chosen_.clear();  // the open dialog cancelled
  auto manager = Manager("Sound");
  manager->ButtonImportClick();
  // A cancelled open dialog does not even create the Sound folder.
  EXPECT_FALSE(fs::exists(project_ / "Sound"));

  // A pick cancelled with -1 leaves the selection on the existing Old rather than moving it to the
  // imported name.
  Touch(project_ / "CharSet" / "Old.png");
  chosen_ = Picture("Hero.bmp", 288, 256);
  transparentIndex_ = -1;
  auto charSets = Manager("CharSet");
  Select(*charSets, "Old");
  charSets->ButtonImportClick();
  EXPECT_EQ(charSets->SelectedName(), "Old");
}

TEST_F(ResourceManagerTest, DeleteAsksWithTheFileNameAndDeletesOnlyOnYes) {
  Touch(project_ / "Sound" / "Door.wav");
  auto manager = Manager("Sound");
  Select(*manager, "Door");
  // No keeps the file and records one question that names the file with its extension, with Yes/No
  // buttons and an exclamation icon.
  prompter_.Answer(msgbox::kIdNo);
  manager->ButtonDeleteClick();
  EXPECT_TRUE(fs::exists(project_ / "Sound" / "Door.wav"));
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_EQ(prompter_.Asked()[0].text, "Are you sure you want to delete 'Door.wav' ?");
  EXPECT_EQ(prompter_.Asked()[0].flags, msgbox::kYesNo | msgbox::kIconExclamation);

  // Yes deletes the file and the list refreshes to empty.
  prompter_.Answer(msgbox::kIdYes);
  manager->ButtonDeleteClick();
  EXPECT_FALSE(fs::exists(project_ / "Sound" / "Door.wav"));
  EXPECT_TRUE(Lines(*manager).isEmpty());
}

TEST_F(ResourceManagerTest, ExportReencodesPicturesAndTheDialogFolderIsKeptWithoutChangingTheWorkingFolder) {
  // The working folder is set to outside_ so the check at the end can show that exporting leaves
  // it unchanged.
  fs::current_path(outside_);
  const fs::path hero = Picture("Hero.png", 288, 256);
  fs::create_directories(project_ / "CharSet");
  fs::copy_file(hero, project_ / "CharSet" / "Hero.png");
  fs::create_directories(root_ / "exports");
  // The project copy is a PNG, while the chosen target ends in .xyz and is later found to start
  // with XYZ1, so export re-encodes to the type of the chosen name.
  chosen_ = root_ / "exports" / "Hero.xyz";
  {
    auto manager = Manager("CharSet");
    Select(*manager, "Hero");
    manager->ButtonExportClick();
    // The save dialog proposes the bare name, with bmp as the default suffix.
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].proposedName, "Hero");
    EXPECT_EQ(requests_[0].defaultSuffix, "bmp");
    manager->reject();
  }
  // Once the manager has been closed and destroyed, the export folder is stored under MaterialPath
  // and CharSet's index 5 stays in the shared memory.
  EXPECT_TRUE(test::ReadFile(chosen_).starts_with("XYZ1"));
  EXPECT_EQ(fs::current_path(), outside_);
  EXPECT_EQ(Setting("MaterialPath"), (root_ / "exports").string());
  EXPECT_EQ(TMaterialsMemory::Shared().folderIndex, 5);

  // No ChooseFolder here: the reopened manager starts on CharSet from the shared memory, and its
  // next export dialog opens in the remembered exports folder.
  auto reopened = std::make_unique<TFormMaterialBase>(nullptr, *data_, TMaterialsMemory::Shared(), dialogs_);
  EXPECT_EQ(reopened->Folder().Name(), "CharSet");
  Select(*reopened, "Hero");
  reopened->ButtonExportClick();
  EXPECT_EQ(requests_.back().folder, root_ / "exports");
}

TEST(ResourceManagerFilters, WindowsFilterPairsBecomeQtNameFilters) {
  // Each description and pattern pair separated by | becomes one Qt filter. Semicolons in the
  // description become spaces, a missing space before the bracket is added, and the trailing |
  // yields no empty entry.
  EXPECT_EQ(QtNameFilters("Image files (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|"),
            QStringList{"Image files (*.bmp *.png *.xyz)"});
  EXPECT_EQ(QtNameFilters("BMP files (*.bmp)|*.bmp|PNG files(*.png)|*.png|"),
            (QStringList{"BMP files (*.bmp)", "PNG files (*.png)"}));
}

// The whole road through the windows: a picture imported into CharSet with a
// transparent colour picked in the dialog, then chosen in the character picker,
// and a face sheet the same way in the face picker.
TEST_F(ResourceManagerTest, ImportedCharacterSheetWithAPickedTransparentColourIsChosenInThePicker) {
  // The real colour-picking dialog replaces the hook. WhenModal registers a callback that drives
  // the dialog when the import shows it modally.
  chosen_ = Picture("Guard.bmp", 288, 256);
  dialogs_.pickTransparent = PickTransparentColour;
  test::WhenModal<TFormMaterialBase2>([](TFormMaterialBase2* dialog) {
    auto* zoomIn = dialog->findChild<QPushButton*>("ButtonZoomIn");
    auto* zoomOut = dialog->findChild<QPushButton*>("ButtonZoomOut");
    // Zoom starts at 1, where zoom-out is off. Three steps reach 4, the top, where zoom-in turns
    // off, and two steps back give 2.
    EXPECT_FALSE(zoomOut->isEnabled());
    for (int i = 0; i < 3; ++i) zoomIn->click();
    EXPECT_EQ(dialog->Zoom(), 4);
    EXPECT_FALSE(zoomIn->isEnabled());
    zoomOut->click();
    zoomOut->click();
    EXPECT_EQ(dialog->Zoom(), 2);
    QWidget* canvas = dialog->findChild<QWidget*>("PaintBox1");
    // At zoom 2, integer division maps the widget point (7, 1) to picture pixel (7 / 2, 1 / 2).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 1), QPointF(7, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);  // picture pixel (3, 0): index 3
    QApplication::sendEvent(canvas, &press);
    EXPECT_EQ(dialog->Picked(), 3);
    dialog->Blink();
    EXPECT_EQ(dialog->Shown().pixel(3, 0), qRgb(80, 80, 80));  // (3, 6, 9) blinks to its marker colour
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  auto manager = Manager("CharSet");
  manager->ButtonImportClick();
  ASSERT_TRUE(fs::exists(project_ / "CharSet" / "Guard.png"));
  // The picked index 3 ends up as palette slot 0, colour (3, 6, 9).
  EXPECT_EQ(LoadImageFile(project_ / "CharSet" / "Guard.png").Colors()[0], (RgbColor{3, 6, 9}));

  // InstallMaterialPickers fills the services with callbacks that open the pickers. pickCharacter
  // shows TFormSelChar, already naming the imported Guard, and writes the name and index back into
  // choice.
  PickerServices services;
  InstallMaterialPickers(services, *data_);
  CharacterChoice choice;
  test::WhenModal<TFormSelChar>([](TFormSelChar* picker) {
    EXPECT_EQ(picker->Name(), "Guard");
    picker->SetIndex(5);
    picker->findChild<QPushButton*>("ButtonOk")->click();
  });
  ASSERT_TRUE(services.pickCharacter(nullptr, choice, false));
  EXPECT_EQ(choice.name, "Guard");
  EXPECT_EQ(choice.index, 5);

  // A 192 × 192 sheet is then imported into FaceSet; PickAt(1, 0) lands on index 1, whose colour
  // (1, 2, 3) moves to slot 0.
  chosen_ = Picture("Guard.bmp", 192, 192);
  test::WhenModal<TFormMaterialBase2>([](TFormMaterialBase2* dialog) {
    dialog->PickAt(1, 0);
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  manager->ChooseFolder(7);  // FaceSet
  manager->ButtonImportClick();
  EXPECT_EQ(LoadImageFile(project_ / "FaceSet" / "Guard.png").Colors()[0], (RgbColor{1, 2, 3}));
  // The face picker opens on the index the choice carries, 2, and a click on its preview changes
  // it to 13 before OK.
  FaceChoice face{"Guard", 2};
  test::WhenModal<TFormSelFace>([](TFormSelFace* picker) {
    EXPECT_EQ(picker->Index(), 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 150), QPointF(60, 150), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker->Preview(), &press);
    picker->findChild<QPushButton*>("ButtonOk")->click();
  });
  ASSERT_TRUE(services.pickFace(nullptr, face));
  EXPECT_EQ(face.name, "Guard");
  EXPECT_EQ(face.index, 13);
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// PicturePaneCaption adds the size only for a file that loads as a picture. In the dialog, a
// non-picture shows the text (None), while a picture sets a pixmap and the sized caption.
TEST_F(ResourceManagerTest, PicturePaneNamesTheSizeOfPicturesOnly) {
  const fs::path hero = Picture("Hero.bmp", 288, 256);
  test::WriteFile(outside_ / "notes.txt", "not a picture");
  EXPECT_EQ(PicturePaneCaption(PathText(hero)), "Image (288x256)");
  EXPECT_EQ(PicturePaneCaption(PathText(outside_ / "notes.txt")), "Image");
  TOpenPictureDialogEx dialog(nullptr);
  dialog.ShowPicture(PathText(outside_ / "notes.txt"));
  EXPECT_EQ(dialog.findChild<QLabel*>("ImageCtrl")->text(), "(None)");
  dialog.ShowPicture(PathText(hero));
  EXPECT_EQ(dialog.findChild<QLabel*>("PictureLabel")->text(), "Image (288x256)");
  EXPECT_FALSE(dialog.findChild<QLabel*>("ImageCtrl")->pixmap().isNull());
}

// At its opening size the window fits an 800 × 600 screen, the folder list
// shows its captions whole and the material list, the wider of the two, a long
// name with the RTP mark.
TEST_F(ResourceManagerTest, MaterialListTakesTheSpareWidth) {
  const std::string name = "Townsfolk_of_the_harbour_01";
  Touch(editor_ / "RTP" / "CharSet" / (name + ".png"));
  auto manager = Manager("CharSet");
  // Showing the window and processing events lets the layouts give the lists their final widths
  // before they are measured.
  manager->show();
  QApplication::processEvents();
  EXPECT_LE(manager->width(), 780);
  EXPECT_LE(manager->height(), 560);
  auto* folders = manager->findChild<QListWidget*>(QStringLiteral("IconListBox1"));
  auto* materials = manager->findChild<QListWidget*>(QStringLiteral("IconListBox2"));
  ASSERT_TRUE(folders && materials);
  // A viewport at least as wide as the column's size hint means no line is cut. The material list,
  // with the long RTP name, must also be wider than the folder list.
  EXPECT_GE(folders->viewport()->width(), folders->sizeHintForColumn(0));
  EXPECT_GT(materials->width(), folders->width());
  ASSERT_EQ(Lines(*manager), QStringList{QString::fromStdString(name) + " <RTP>"});
  EXPECT_GE(materials->viewport()->width(), materials->sizeHintForColumn(0));
}

}  // namespace
}  // namespace tessaly
