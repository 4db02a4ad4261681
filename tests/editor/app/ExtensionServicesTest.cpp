// The script list through the real plug-in: list texts with their colour tag,
// coloured drawing into an image, row backgrounds and copied text.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <set>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QSpinBox>
#include <QVBoxLayout>
#include "EditorFolderFixture.h"
#include "core/events/EventCode.h"
#include "core/project/FileVersion.h"
#include "core/storage/Clipboard.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/ExtensionDialogs.h"
#include "editor/app/FormLcfBase.h"
#include "editor/app/ResizableDialog.h"
#include "editor/app/SpritesheetDialog.h"
#include "editor/events/CommandDialogRegistry.h"
#include "editor/events/ScriptListBox.h"
#include "editor/events/ScriptListModel.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Loads the shipped plug-in library from TESSALY_DIST_DIR on top of the editor folder set-up. Each
// test talks to the plug-in through extension_, and host_ supplies the table of editor services
// the plug-in is started with.
class ScriptListThroughPlugin : public test::EditorFolderFixture {
 protected:
  void SetUp() override {
    EditorFolderFixture::SetUp();
    const fs::path plugin = fs::path(TESSALY_DIST_DIR) / "libkestrel.so";
    ASSERT_TRUE(fs::exists(plugin)) << "the plug-in is built with the editor";
    // Removed before the plug-in starts, so every run begins from the same environment whatever
    // the shell exports.
    unsetenv("Quillon_INVERT_COLORS");
    host_ = std::make_unique<TExtensionHost>(prompter_, *store_, editor_);
    // Start returns an error text that is empty on success. A fatal failure here skips the test
    // body, so no test runs against a plug-in that did not start.
    ASSERT_EQ(extension_.Start(plugin, host_->Table()), "");
  }

  // Draws list texts one per 16-pixel row without anti-aliasing, so that
  // every text pixel has exactly its pen colour.
  QImage Draw(const std::vector<std::string>& texts, int selected = -1) {
    // 320 pixels wide with one 16-pixel row per text; three texts, for example, give a 320 × 48
    // image.
    QImage image(320, 16 * int(texts.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Monospace"), 10);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QColor highlight(0, 0, 128);
    for (int i = 0; i < int(texts.size()); ++i) {
      // The plug-in chooses each row's background from the row index and the palette's Base
      // colour; the selected row then overrides that with the fixed highlight.
      QColor background = extension_.BackgroundColor(i, QApplication::palette().color(QPalette::Base));
      if (i == selected) background = highlight;
      painter.fillRect(0, 16 * i, image.width(), 16, background);
      // Text starts 2 pixels in at the row's top edge. DrawScriptLine gets both the row background
      // and the highlight colour, and the selected-row check further down shows that it switches
      // to HighlightedText on the highlight.
      EXPECT_TRUE(extension_.DrawScriptLine(painter, 2, 16 * i, texts[size_t(i)], background, highlight));
    }
    return image;
  }

  // Collects every colour in one 16-pixel row with the alpha byte masked off. Expected qRgb values
  // carry an opaque alpha, so they are masked the same way before comparison.
  static std::set<QRgb> RowColours(const QImage& image, int row) {
    std::set<QRgb> colours;
    for (int y = 16 * row; y < 16 * row + 16; ++y) {
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    }
    return colours;
  }

  // Declared before extension_, so host_ is built first and destroyed last, outliving the plug-in
  // that was started with its table.
  std::unique_ptr<TExtensionHost> host_;
  TKestrelExtension extension_;
};

TEST_F(ScriptListThroughPlugin, ListTextsCarryTheThemeColourOfTheirCommand) {
  const EventScriptContext context;
  TLcfEventScriptLine wait{11410, 1, "", {10}};
  // The list text is the plain converted line followed by a 15-character tag that starts with
  // "@@!CLX!"; WithoutColorTag removes that tail and leaves exactly the ConvertEventLine text.
  const std::string text = extension_.CommandString(context, wait);
  EXPECT_EQ(text.substr(0, 4), "  @>");
  EXPECT_EQ(text.substr(text.size() - 15), "@@!CLX!00C00040");
  EXPECT_EQ(std::string(TKestrelExtension::WithoutColorTag(text)), ConvertEventLine(context, wait));
}

TEST_F(ScriptListThroughPlugin, LinesAreDrawnInTheirCommandColoursAndSelectedLinesInTheHighlightText) {
  const EventScriptContext context;
  const std::vector<std::string> texts = {
      extension_.CommandString(context, {11410, 0, "", {10}}),    // Wait: C00040
      extension_.CommandString(context, {12410, 0, "Note", {}}),  // Comment: 008036
      extension_.CommandString(context, {11410, 0, "", {10}}),    // selected
  };
  // Row 2 is drawn as the selected row, and rows 0 and 1 in their command colours.
  const QImage image = Draw(texts, 2);
  // The image is always written to the scratch folder, and a second copy is written when
  // TESSALY_SCREENSHOT_DIR is set.
  image.save(QString::fromStdString((root_ / "script-list.png").string()));
  if (const char* keep = std::getenv("TESSALY_SCREENSHOT_DIR")) {
    image.save(QString::fromStdString((fs::path(keep) / "script-list.png").string()));
  }

  const QRgb wait = qRgb(0xC0, 0x00, 0x40), comment = qRgb(0x00, 0x80, 0x36);
  // The "@>" marker is drawn in the palette's Text colour rather than the command colour, so each
  // unselected row must contain this colour as well as its theme colour.
  const QRgb text = QApplication::palette().color(QPalette::Text).rgb() & 0xFFFFFF;
  const struct {
    int row;
    QRgb present, absent;
    QRgb background;
  } rows[] = {
      {0, wait & 0xFFFFFF, comment & 0xFFFFFF, qRgb(255, 255, 255) & 0xFFFFFF},
      {1, comment & 0xFFFFFF, wait & 0xFFFFFF, qRgb(228, 235, 242) & 0xFFFFFF},
  };
  for (const auto& row : rows) {
    const std::set<QRgb> colours = RowColours(image, row.row);
    EXPECT_TRUE(colours.count(row.present)) << row.row;
    EXPECT_FALSE(colours.count(row.absent)) << row.row;
    EXPECT_TRUE(colours.count(row.background)) << row.row;
    EXPECT_TRUE(colours.count(text)) << "the marker in the window text colour, row " << row.row;
  }
  const std::set<QRgb> selected = RowColours(image, 2);
  // The selected row must hold exactly two colours, the highlight and HighlightedText, so neither
  // theme colour nor any blended pixel may appear; that only holds because Draw turns
  // anti-aliasing off.
  EXPECT_EQ(selected,
            (std::set<QRgb>{qRgb(0, 0, 128) & 0xFFFFFF,
                            QApplication::palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFF}));
}

TEST_F(ScriptListThroughPlugin, PictureLinesGetThePluginsTextInTheList) {
  EventScriptContext context;
  // The context borrows the plug-in's picture texts, so ConvertEventLine by itself already
  // produces the line the plug-in lists.
  context.pictureText = extension_.PictureTexts();
  // Thirty zero parameters with three of them set; params[0] = 2 appears as the picture number 2
  // in the expected text.
  TLcfEventScriptLine show{11110, 1, "Sun", std::vector<int32_t>(30, 0)};
  show.params[0] = 2;
  show.params[22] = 4;
  show.params[25] = 3;
  EXPECT_EQ(ConvertEventLine(context, show), "  @> Show Picture: 2, 'Sun', (0,0), Spr. #3");
  const std::string listText = extension_.CommandString(context, show);
  EXPECT_EQ(std::string(TKestrelExtension::WithoutColorTag(listText)),
            "  @> Show Picture: 2, 'Sun', (0,0), Spr. #3");
  // Only the tag's last eight characters are checked here; they differ from the Wait line's tag.
  EXPECT_EQ(listText.substr(listText.size() - 8), "00800080") << "ShowPicture's theme colour";
}

// Indents 2, 3 and 2 come out as 0, 1 and 0: the lowest indent of the copied lines is removed from
// each line, tags are dropped, and lines are joined with CRLF without a trailing one.
TEST_F(ScriptListThroughPlugin, CopiedTextLeavesOutTagsAndTheSelectionsIndent) {
  const EventScriptContext context;
  const std::vector<std::string> texts = {
      extension_.CommandString(context, {11410, 2, "", {10}}),
      extension_.CommandString(context, {11410, 3, "", {20}}),
      extension_.CommandString(context, {11410, 2, "", {30}}),
  };
  const std::string copied = TKestrelExtension::CopyAsText(texts);
  EXPECT_EQ(copied.find("@@!CLX!"), std::string::npos);
  EXPECT_EQ(copied, ConvertEventLine(context, {11410, 0, "", {10}}) + "\r\n" +
                        ConvertEventLine(context, {11410, 1, "", {20}}) + "\r\n" +
                        ConvertEventLine(context, {11410, 0, "", {30}}));
}

TEST_F(ScriptListThroughPlugin, PasteWarningAnswersWithTheUsersChoice) {
  // Answers are used in the order they are queued: the first PasteWarning gets Yes and returns
  // true, the second gets No and returns false.
  prompter_.Answer(msgbox::kIdYes);
  prompter_.Answer(msgbox::kIdNo);
  EXPECT_TRUE(extension_.PasteWarning());
  EXPECT_FALSE(extension_.PasteWarning());
  ASSERT_EQ(prompter_.Asked().size(), 2u);
  EXPECT_EQ(prompter_.Asked()[0].caption, "Tessaly");
}

// A stand-in engine file with a version block, as the runtime carries one.
std::string StandIn(uint64_t version, const char* name) {
  const FixedFileInfo info = MakeFixedFileInfo(version);
  std::string bytes = std::string("stand-in ") + name + '\0';
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  return bytes;
}

TEST_F(ScriptListThroughPlugin, OutdatedEngineIsUpgradedThroughTheEditorsDialog) {
  // The shipped plug-in's own version is used as the version the editor folder offers; it must be
  // nonzero to count as newer than the project's v0.0.1.0.
  const uint64_t shipped = ReadFileVersion(fs::path(TESSALY_DIST_DIR) / "libkestrel.so");
  ASSERT_NE(shipped, 0u);
  const fs::path project = base_ / "Hero";
  fs::create_directories(project);
  test::WriteFile(project / "HEARTH.ldb", "database");
  test::WriteFile(project / "HEARTH.exe", StandIn(MakeFileVersion(0, 0, 1, 0), "old runtime"));
  test::WriteFile(project / "harrier.dll", StandIn(MakeFileVersion(0, 0, 1, 0), "old extension"));
  test::WriteFile(editor_ / "HEARTH.exe.dat", StandIn(shipped, "new runtime"));
  test::WriteFile(editor_ / "harrier.dll.dat", StandIn(shipped, "new extension"));
  std::string loaded;
  // Three handlers; only the second is filled in. It records the folder the plug-in asks the
  // editor to load and reports success.
  host_->SetProjectHandlers({{},
                             [&](const std::string& folder) {
                               loaded = folder;
                               return true;
                             },
                             [] {}});

  QString installed, available;
  // Queued before OnLoadProject, which shows the dialog modally. The timer fires inside that modal
  // loop, reads both version labels, and clicks Yes.
  test::WhenModal<TFormUpgradeEngine>([&](TFormUpgradeEngine* dialog) {
    installed = dialog->findChild<QLabel*>(QStringLiteral("LabelInstalled"))->text();
    available = dialog->findChild<QLabel*>(QStringLiteral("LabelAvailable"))->text();
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonYes"))->click();
  });
  EXPECT_TRUE(extension_.OnLoadProject(project.string()));
  EXPECT_EQ(loaded, project.string());
  EXPECT_EQ(installed.toStdString(), "Installed version: v0.0.1.0");
  EXPECT_EQ(available.toStdString(), "Available version: v" + std::to_string(shipped >> 48) + "." +
                                         std::to_string(shipped >> 32 & 0xFFFF) + "." +
                                         std::to_string(shipped >> 16 & 0xFFFF) + "." +
                                         std::to_string(shipped & 0xFFFF));
  EXPECT_EQ(test::ReadFile(project / "HEARTH.exe"), StandIn(shipped, "new runtime"));
  // The replaced runtime is kept beside the new one, byte for byte, under its name with ".old"
  // appended.
  EXPECT_EQ(test::ReadFile(project / "HEARTH.exe.old"), StandIn(MakeFileVersion(0, 0, 1, 0), "old runtime"));
  // Pairs with the successful OnLoadProject so the plug-in releases the project before the fixture
  // tears down.
  extension_.OnFreeProject();
}

TEST_F(ScriptListThroughPlugin, AMissingProjectFolderIsReportedWhenShownInTheFileManager) {
  extension_.ShowInExplorer((base_ / "Gone").string());
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  // The prompt is a fixed first line and the system's error text, joined with CRLF.
  EXPECT_EQ(prompter_.Asked()[0].text, "Opening project folder failed!\r\nNo such file or directory");
}

// Runs without the plug-in. Each code from 5001 to 5005 must be registered and must make its
// command with a null first argument and an empty context, accepted, leaving a script of that one
// line.
TEST(DirectCommands, EachAddedCommandIsMadeAtOnceWithItsText) {
  CommandDialogRegistry registry;
  RegisterBuiltCommandDialogs(registry);
  const struct {
    int32_t code;
    const char* text;
  } rows[] = {{5001, "@> Open Load Menu"},
              {5002, "@> Exit Game"},
              {5003, "@> Toggle ATB Wait Mode"},
              {5004, "@> Toggle Fullscreen Mode"},
              {5005, "@> Open Video Options"}};
  for (const auto& row : rows) {
    ASSERT_TRUE(registry.Has(row.code)) << row.code;
    TLcfEventScriptList lines;
    lines.Append({11410, 0, "", {10}});  // whatever was there is replaced
    const EvCmdResult result = registry.Run(row.code, nullptr, EvCmdContext{}, lines);
    EXPECT_TRUE(result.accepted);
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Line(0).code, row.code);
    EXPECT_EQ(ConvertEventLine(EventScriptContext{}, lines.Line(0)), row.text);
  }
}

// The script list widget with the plug-in's hooks, as the main window installs them.
TEST_F(ScriptListThroughPlugin, ScriptListShowsDrawsCopiesAndPastesThroughThePlugin) {
  // Four lines: Wait, Comment, a Show Picture built as in the earlier test, and a default line at
  // index 3.
  TLcfEventScriptList script;
  script.Append({11410, 0, "", {10}});    // Wait: C00040
  script.Append({12410, 0, "Note", {}});  // Comment: 008036
  TLcfEventScriptLine picture{11110, 0, "Sun", std::vector<int32_t>(30, 0)};
  picture.params[0] = 2;
  picture.params[22] = 4;
  picture.params[25] = 3;
  script.Append(picture);
  script.Append({});
  MemoryClipboard clipboard;
  TScriptListBox list;
  // List texts, drawing and paste checks go through extension_. The in-memory clipboard keeps
  // pastes away from the system clipboard.
  list.SetHooks(ScriptListHooksOf(extension_));
  list.SetClipboard(&clipboard);
  QFont font(QStringLiteral("Monospace"), 10);
  font.setStyleStrategy(QFont::NoAntialias);
  list.setFont(font);
  list.resize(360, 200);
  // The map-event place is what makes the battle-only line below trigger the plug-in's question.
  list.SetScript(&script, {}, ScriptPlace::MapEvent);

  // ItemText is what the row shows, at indent 0 and without the tag; ListText still carries the
  // plug-in's tag.
  EXPECT_EQ(list.ItemText(0), QStringLiteral("@> Wait: 1.0 seconds")) << "the tag is not shown";
  EXPECT_EQ(list.ListText(0).substr(list.ListText(0).size() - 15), "@@!CLX!00C00040");
  EXPECT_EQ(list.ItemText(2), QStringLiteral("@> Show Picture: 2, 'Sun', (0,0), Spr. #3"));

  list.SetItemIndex(2);  // row 0 unselected: drawn by the plug-in in its command colour
  list.show();
  QApplication::processEvents();
  const QImage image = list.viewport()->grab().toImage();
  std::set<QRgb> colours;
  // Scans only the first three rows: the Wait, Comment and picture lines.
  for (int y = 0; y < 3 * list.RowHeight(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  }
  EXPECT_TRUE(colours.count(qRgb(0xC0, 0x00, 0x40) & 0xFFFFFF)) << "Wait in its theme colour";
  EXPECT_TRUE(colours.count(qRgb(0x00, 0x80, 0x36) & 0xFFFFFF)) << "Comment in its theme colour";
  EXPECT_TRUE(colours.count(qRgb(228, 235, 242) & 0xFFFFFF)) << "the alternating row background";

  list.SelectAll();
  // The fourth, default line adds no text to the copy, so only three lines joined by CRLF remain.
  EXPECT_EQ(list.SelectionAsText(),
            QStringLiteral(
                "@> Wait: 1.0 seconds\r\n@> Comment: Note\r\n@> Show Picture: 2, 'Sun', (0,0), Spr. #3"));

  // A battle-only line pasted into a map event: the plug-in asks; No drops it.
  TLcfEventScriptList battle;
  battle.Append({13110, 0, "", {0, 0, 0, 0, 10, 0}});
  battle.Append({11410, 0, "", {5}});
  clipboard.SetBlock(clipformat::kCommandLines, EncodeCommandLinesBlock(battle));
  // One answer per paste: No for the first, Yes for the second. Each paste of the two-line block
  // asks once, which gives the two questions counted at the end.
  prompter_.Answer(msgbox::kIdNo);
  prompter_.Answer(msgbox::kIdYes);
  list.SetItemIndex(3);
  list.PasteLines();
  // With No, the battle line is dropped and only the Wait line goes in at the selected index 3,
  // ahead of the default line: 4 + 1 = 5.
  ASSERT_EQ(script.Count(), 5);
  EXPECT_EQ(script.Line(3).code, 11410);
  list.SetItemIndex(0);
  list.PasteLines();
  // With Yes, both lines go in at the top in block order: 5 + 2 = 7, with the battle line first.
  ASSERT_EQ(script.Count(), 7);
  EXPECT_EQ(script.Line(0).code, 13110);
  EXPECT_EQ(prompter_.Asked().size(), 2u);
}

TEST_F(ScriptListThroughPlugin, ExpertSettingsAreConfirmedOnceForGood) {
  // Deleting the stored value makes the first click show the dialog, whatever an earlier run left
  // in settings.
  store_->DeleteValue("NoExpertSettingsConfirmation");
  test::WhenModal<TFormExpertSettings>([](TFormExpertSettings* dialog) {
    dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxDontAsk"))->setChecked(true);
    dialog->findChild<QPushButton*>(QStringLiteral("ButtonContinue"))->click();
  });
  EXPECT_TRUE(extension_.ExpertSettingsClick());
  // The checked box is stored as "1". No second WhenModal is queued, so the second click must
  // return true without opening a dialog, or nothing would answer it.
  EXPECT_EQ(Setting("NoExpertSettingsConfirmation"), "1");
  EXPECT_TRUE(extension_.ExpertSettingsClick()) << "no dialog the second time";
}

// A switch picker placed by coordinates, as a form designer lays one out.
std::unique_ptr<TFormLcfBase> SwitchPicker() {
  // No layout: each child gets an absolute rectangle inside a fixed 390 × 290 form, with the 280 ×
  // 240 list as the large central control.
  auto form = std::make_unique<TFormLcfBase>();
  form->setObjectName(QStringLiteral("FormSelSwitch"));
  form->setWindowTitle(QStringLiteral("Select Switch"));
  auto place = [&](QWidget* widget, const char* name, QRect rect) {
    widget->setParent(form.get());
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
  };
  auto* list = new QListWidget;
  for (int i = 1; i <= 40; ++i) list->addItem(QStringLiteral("%1:Switch").arg(i, 4, 10, QLatin1Char('0')));
  place(list, "DataList", QRect(10, 10, 280, 240));
  place(new QPushButton(QStringLiteral("OK")), "ButtonOk", QRect(300, 10, 80, 25));
  place(new QPushButton(QStringLiteral("Cancel")), "ButtonCancel", QRect(300, 40, 80, 25));
  place(new QLabel(QStringLiteral("Double-click a switch to pick it.")), "LabelNote",
        QRect(10, 260, 260, 20));
  form->setFixedSize(390, 290);
  return form;
}

TEST(ResizableDialog, ControlsFollowTheGripAroundTheCentralControl) {
  std::unique_ptr<TFormLcfBase> form = SwitchPicker();
  // The second call returns false, so repeated calls never add another grip.
  ASSERT_TRUE(MakeResizable(form.get()));
  EXPECT_FALSE(MakeResizable(form.get())) << "made resizable once";
  form->show();
  QApplication::processEvents();
  auto* grip = form->findChild<QSizeGrip*>();
  ASSERT_NE(grip, nullptr);
  // An 11 × 11 grip sits in the bottom-right corner: 390 − 11 = 379 and 290 − 11 = 279.
  EXPECT_EQ(grip->geometry(), QRect(390 - 11, 290 - 11, 11, 11));

  // Drag the grip 100 to the right and 40 down.
  const QPointF start = grip->mapToGlobal(QPointF(5, 5));
  // Positions are given in global coordinates and mapped into the grip for each event, so the
  // press, move and release describe a 100 × 40 drag on screen.
  auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, grip->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(grip, &event);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton);
  send(QEvent::MouseMove, start + QPointF(100, 40), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, start + QPointF(100, 40), Qt::NoButton);
  QApplication::processEvents();
  // 390 + 100 = 490 and 290 + 40 = 330.
  ASSERT_EQ(form->size(), QSize(490, 330));
  if (const char* keep = std::getenv("TESSALY_SCREENSHOT_DIR")) {
    form->grab().save(QString::fromStdString((fs::path(keep) / "resized-dialog.png").string()));
  }

  auto geometry = [&](const char* name) {
    return form->findChild<QWidget*>(QString::fromLatin1(name))->geometry();
  };
  // The central list grows by the whole drag (280 + 100, 240 + 40). Controls to its right move 100
  // to the right (300 → 400), and the label below moves 40 down (260 → 300); all keep their sizes.
  EXPECT_EQ(geometry("DataList"), QRect(10, 10, 380, 280));
  EXPECT_EQ(geometry("ButtonOk"), QRect(400, 10, 80, 25));
  EXPECT_EQ(geometry("ButtonCancel"), QRect(400, 40, 80, 25));
  EXPECT_EQ(geometry("LabelNote"), QRect(10, 300, 260, 20));
  EXPECT_EQ(grip->geometry(), QRect(490 - 11, 330 - 11, 11, 11));
  EXPECT_EQ(form->minimumSize(), QSize(390, 290)) << "never smaller than designed";

  // Back at the designed size, every control is in its original place, so positions follow from
  // the designed geometry plus the current size difference.
  form->resize(390, 290);
  QApplication::processEvents();
  EXPECT_EQ(geometry("DataList"), QRect(10, 10, 280, 240));
  EXPECT_EQ(geometry("ButtonOk"), QRect(300, 10, 80, 25));
  EXPECT_EQ(geometry("LabelNote"), QRect(10, 260, 260, 20));
}

// The layout starts with SetFixedSize, which would pin the form. After MakeResizable the form
// takes the requested size, and the size shown before any resize becomes its minimum.
TEST(ResizableDialog, AFormWithALayoutGrowsByItsLayoutAndKeepsItsDesignedSizeAsMinimum) {
  TFormLcfBase form;
  form.setObjectName(QStringLiteral("FormEDCommonEvent"));
  auto* layout = new QVBoxLayout(&form);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("ListBox1"));
  layout->addWidget(list);
  layout->addWidget(new QPushButton(QStringLiteral("OK")));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ASSERT_TRUE(MakeResizable(&form));
  form.show();
  QApplication::processEvents();
  const QSize designed = form.size();
  const int listWidth = list->width();
  form.resize(designed + QSize(100, 60));
  QApplication::processEvents();
  EXPECT_EQ(form.size(), designed + QSize(100, 60));
  // The vertical layout gives its widgets the form's full width, so the list gains the whole extra
  // 100.
  EXPECT_EQ(list->width(), listWidth + 100);
  EXPECT_EQ(form.minimumSize(), designed);
}

// Two refusals: a form name MakeResizable does not handle, and a handled name whose "DataList"
// child is gone. The second refusal adds no grip either.
TEST(ResizableDialog, FormsOutsideTheTableOrWithoutTheirCentralControlStayAsTheyAre) {
  std::unique_ptr<TFormLcfBase> other = SwitchPicker();
  other->setObjectName(QStringLiteral("FormSomethingElse"));
  EXPECT_FALSE(MakeResizable(other.get()));
  std::unique_ptr<TFormLcfBase> noList = SwitchPicker();
  delete noList->findChild<QWidget*>(QStringLiteral("DataList"));
  EXPECT_FALSE(MakeResizable(noList.get()));
  EXPECT_EQ(noList->findChild<QSizeGrip*>(), nullptr);
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// A sheet of 4 × 2 sprites, each filled with its own grey.
QImage Sheet() {
  // 16-pixel cells in a 4 × 2 grid. Sprite i sits at column i % 4 and row i / 4 in grey i × 30, so
  // sprite 5 is at (16, 16) in grey 150.
  QImage sheet(64, 32, QImage::Format_RGB32);
  QPainter painter(&sheet);
  for (int i = 0; i < 8; ++i)
    painter.fillRect((i % 4) * 16, (i / 4) * 16, 16, 16, QColor(i * 30, i * 30, i * 30));
  return sheet;
}

TEST(SpritesheetDialog, KeepsTheSettingsAndPreviewsTheChosenFrame) {
  // The 4 and 2 match the 4x2 grid, and the 5 is the frame named in the preview title.
  TFormBrambleSpritesheet dialog(nullptr, {4, 2, 0, 5, 0}, Sheet());
  EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBoxPreview"))->title(), "Preview (Frame #5)");
  const QImage preview = dialog.findChild<QWidget*>(QStringLiteral("AnimationArea"))->grab().toImage();
  // The centre pixel of the preview must be grey 150, the colour of sprite 5 in Sheet.
  EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(150, 150, 150));
  EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("DashBoxVar"))->isEnabled())
      << "no variable picker without a database";

  dialog.findChild<QRadioButton*>(QStringLiteral("RadioButtonAnim"))->setChecked(true);
  dialog.findChild<QSpinBox*>(QStringLiteral("DialEditSpeed"))->setValue(6);
  dialog.findChild<QRadioButton*>(QStringLiteral("RadioButtonErase"))->setChecked(true);
  // Settings reads the controls back: the animation radio, interval 6, and the erase radio shown
  // as "Once".
  const kestrel::SpritesheetSettings settings = dialog.Settings();
  EXPECT_EQ(kestrel::SpritesheetSummary(settings), "4x2, Anim. interval 6, Once");

  // A 2 × 1 sheet has only frames 0 and 1, so the earlier frame 5 must be moved inside it.
  dialog.findChild<QSpinBox*>(QStringLiteral("DialEditX"))->setValue(2);
  dialog.findChild<QSpinBox*>(QStringLiteral("DialEditY"))->setValue(1);
  EXPECT_LT(dialog.PreviewFrame(), 2) << "the frame stays inside a smaller sheet";
}

}  // namespace
}  // namespace tessaly
