// The manual and the help window: every context number the editor asks for has a
// page and an anchor, the manual's own links hold, and F1 in a window opens the
// help window at that window's topic.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <filesystem>
#include <set>

#include "../app/EditorFolderFixture.h"
#include "core/events/EventCode.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/FormLcfBase.h"
#include "editor/app/MainUnit.h"
#include "editor/app/PickerServices.h"
#include "editor/help/HelpTopics.h"
#include "editor/help/HelpViewer.h"
#include "editor/help/ManualIndex.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// The manual's source folder, found two levels above the test data folder; these tests read the
// files in place, and only HelpKeyTest copies them into an editor folder.
fs::path SourceManual() {
  return fs::path(TESSALY_TEST_DATA_DIR) / ".." / ".." / "docs" / "manual";
}

// Gathers a page's anchors into a set so an anchor can be looked up with count; a name that
// appears twice counts once.
std::set<QString> AnchorsOf(const QString& page) {
  const QStringList anchors = HtmlAnchors(ReadManualFile(SourceManual() / page.toStdString()));
  return {anchors.begin(), anchors.end()};
}

// HelpTarget carries its page as a byte range, decoded here as UTF-8 so it compares with the
// QString page names the manual helpers use.
QString PageOf(const HelpTarget& target) {
  return QString::fromUtf8(target.page.data(), int(target.page.size()));
}

TEST(Manual, EveryWindowTopicAndCommandCodeHasAPageAndAnchor) {
  // Every context the editor can ask help for: each window topic, plus each event code that is not
  // a companion line and has a caption.
  std::vector<int32_t> contexts;
  for (const HelpTopicRow& row : WindowHelpTopics()) contexts.push_back(row.context);
  for (const EventCodeInfo& info : EventCodes()) {
    if (!info.IsCompanion() && !info.caption.empty()) contexts.push_back(info.code);
  }
  for (int32_t context : contexts) {
    // Each context needs a target, its page must exist in the source folder and that page must
    // hold the target's anchor; the ASSERTs stop at the first context without a page and stream
    // its number.
    const auto target = HelpTargetFor(context);
    ASSERT_TRUE(target) << context;
    ASSERT_TRUE(fs::exists(SourceManual() / target->page)) << context;
    EXPECT_TRUE(AnchorsOf(PageOf(*target)).count(QString::fromStdString(target->anchor))) << context;
  }
  // Contexts without a target must come back empty instead of landing on some page.
  EXPECT_FALSE(HelpTargetFor(20110)) << "a companion line has no page of its own";
  EXPECT_FALSE(HelpTargetFor(424242));
}

TEST(Manual, EveryLinkAndPictureResolves) {
  // Load starts from the contents page, so at least ten pages means the contents reach that many.
  const ManualIndex manual = ManualIndex::Load(SourceManual());
  ASSERT_GE(manual.Pages().size(), 10u) << "the contents page links every page";
  // Walks every file in the manual folder, not only the loaded pages, so a file left out of the
  // contents fails on Find.
  for (const auto& entry : fs::directory_iterator(SourceManual())) {
    const QString page = QString::fromStdString(entry.path().filename().string());
    const QString html = ReadManualFile(entry.path());
    EXPECT_TRUE(manual.Find(page)) << page.toStdString() << " is not reachable from the contents";
    for (const QString& link : HtmlLinks(html)) {
      // Links starting with http lead outside the manual and are not checked.
      if (link.startsWith(QStringLiteral("http"))) continue;
      // Splits at the first '#': "database.html#actors" gives the file "database.html" and the
      // anchor "actors", while "#top" gives an empty file, which stands for the page itself.
      const QString file = link.section(QLatin1Char('#'), 0, 0);
      const QString anchor = link.section(QLatin1Char('#'), 1);
      const QString target = file.isEmpty() ? page : file;
      ASSERT_TRUE(fs::exists(SourceManual() / target.toStdString()))
          << page.toStdString() << " -> " << link.toStdString();
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(AnchorsOf(target).count(anchor)) << page.toStdString() << " -> " << link.toStdString();
      }
    }
    // Captures the double-quoted src of each img tag; static, so the pattern is compiled once for
    // all pages.
    static const QRegularExpression image(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    for (auto it = image.globalMatch(html); it.hasNext();) {
      EXPECT_TRUE(fs::exists(SourceManual() / it.next().captured(1).toStdString())) << page.toStdString();
    }
  }
}

TEST(Manual, IndexAndSearch) {
  const ManualIndex manual = ManualIndex::Load(SourceManual());
  // Keywords pair a keyword with its page and anchor; the Actors entry must point into
  // database.html.
  const auto keywords = manual.Keywords();
  const auto actors =
      std::find_if(keywords.begin(), keywords.end(), [](const auto& k) { return k.first == "Actors"; });
  ASSERT_NE(actors, keywords.end());
  EXPECT_EQ(actors->second, QStringLiteral("database.html#actors"));
  // The keyword list must be in case-insensitive order, so "actors" and "Actors" compare equal
  // here.
  EXPECT_TRUE(std::is_sorted(keywords.begin(), keywords.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  }));

  // The upper-case word in the query still finds materials.html; a word found nowhere and a query
  // of blanks both give no hits.
  const auto hits = manual.Search(QStringLiteral("TRANSPARENT colour"));
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(
      std::any_of(hits.begin(), hits.end(), [](const ManualHit& h) { return h.file == "materials.html"; }));
  EXPECT_TRUE(manual.Search(QStringLiteral("xyzzy-nowhere")).empty());
  EXPECT_TRUE(manual.Search(QStringLiteral("   ")).empty());
}

TEST(HelpViewerTest, CommandsOpenTheirPages) {
  // Each row is a help command with its data and the page and anchor the window must show
  // afterwards; HtmlHelp must answer 1 and leave the window visible for every row.
  HelpViewer viewer(SourceManual());
  const struct {
    uint32_t command;
    uintptr_t data;
    const char* page;
    const char* anchor;
  } rows[] = {
      {htmlhelp::kHelpContext, helptopic::kActors, "database.html", "actors"},
      {htmlhelp::kHelpContext, 10220, "commands.html", "c10220"},
      {htmlhelp::kHelpContext, helptopic::kResourceManager, "materials.html", "resource-manager"},
      {htmlhelp::kHelpContext, 999999, "index.html", ""},  // no page: the contents, never nothing
      {htmlhelp::kTableOfContents, 0, "index.html", ""},
      {htmlhelp::kDisplayTopic, 0, "index.html", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(viewer.HtmlHelp(row.command, row.data), 1);
    EXPECT_TRUE(viewer.Window().isVisible());
    EXPECT_EQ(viewer.Window().CurrentPage(), row.page) << row.data;
    EXPECT_EQ(viewer.Window().CurrentAnchor(), row.anchor) << row.data;
  }
  // Closing all help hides the window again.
  viewer.HtmlHelp(htmlhelp::kCloseAll, 0);
  EXPECT_FALSE(viewer.Window().isVisible());
}

// Editor and plug-in together: F1 goes through the plug-in's help hook.
class HelpKeyTest : public test::EditorFolderFixture {
 protected:
  void SetUp() override {
    EditorFolderFixture::SetUp();
    // Gives the main window's help a copy of the manual inside the editor folder.
    fs::copy(SourceManual(), editor_ / "manual", fs::copy_options::recursive);
    plugin_ = fs::path(TESSALY_DIST_DIR) / "libkestrel.so";
    // The plug-in must already be built; Start gets the host's table and returns an empty string
    // on success, otherwise the message shown by the ASSERT.
    ASSERT_TRUE(fs::exists(plugin_)) << "the plug-in is built with the editor";
    host_ = std::make_unique<TExtensionHost>(prompter_, *store_, editor_);
    ASSERT_EQ(extension_.Start(plugin_, host_->Table()), "");
    // The link joins the running extension and the host, and the main window receives it so its
    // help requests pass through the plug-in; host and extension must be ready before this.
    link_ = std::make_unique<TExtensionLink>(TExtensionLink{extension_, *host_});
    main_ = std::make_unique<TFormLcfMain>(*data_, link_.get());
  }
  void TearDown() override {
    // The main window goes first, while the link, host and editor data it was built with still
    // exist.
    main_.reset();
    EditorFolderFixture::TearDown();
  }

  // What the F1 key runs in a window: the window's actions bound to it.
  static void PressF1(QWidget* window) {
    // The window is shown first; then every enabled action with F1 as its shortcut is triggered,
    // as the key would do, and at least one such action must exist.
    window->show();
    int bound = 0;
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->shortcut() != QKeySequence(Qt::Key_F1) || !action->isEnabled()) continue;
      action->trigger();
      ++bound;
    }
    ASSERT_GT(bound, 0) << "F1 is bound in " << window->objectName().toStdString();
  }

  // Members are destroyed in reverse order: main_, then link_, which refers to extension_ and
  // *host_, before those two go.
  fs::path plugin_;
  std::unique_ptr<TExtensionHost> host_;
  TKestrelExtension extension_;
  std::unique_ptr<TExtensionLink> link_;
  std::unique_ptr<TFormLcfMain> main_;
};

// A window of the editor with a help button asking for its topic.
class TopicWindow : public TFormLcfBase {
 public:
  explicit TopicWindow(int32_t topic) {
    // The window adds no QAction of its own, so the F1 action PressF1 finds comes from
    // TFormLcfBase; the button asks the shared picker services for help on the given topic.
    auto* button = new QPushButton(QStringLiteral("&Help"), this);
    button->setObjectName(QStringLiteral("ButtonHelp"));
    connect(button, &QPushButton::clicked, this,
            [this, topic] { PickerServices::Shared().showHelp(this, topic); });
    (new QVBoxLayout(this))->addWidget(button);
  }
};

TEST_F(HelpKeyTest, F1OpensTheHelpWindowAtTheTopicOfEachWindow) {
  // F1 in the main window opens the contents page.
  PressF1(main_.get());
  ASSERT_TRUE(main_->Help().HasWindow());
  EXPECT_EQ(main_->Help().Window().CurrentPage(), "index.html");

  const struct {
    int32_t topic;
    const char* page;
    const char* anchor;
  } windows[] = {
      {helptopic::kClasses, "database.html", "classes"},
      {11330, "commands.html", "c11330"},
      {helptopic::kResourceManager, "materials.html", "resource-manager"},
  };
  for (const auto& row : windows) {
    // Each window lives for one pass only; its F1 must move the main window's single help window
    // to that window's topic.
    TopicWindow window(row.topic);
    PressF1(&window);
    EXPECT_EQ(main_->Help().Window().CurrentPage(), row.page) << row.topic;
    EXPECT_EQ(main_->Help().Window().CurrentAnchor(), row.anchor) << row.topic;
  }
}

TEST_F(HelpKeyTest, HelpContentsActionOpensTheContentsWithTheirTree) {
  // The Help Contents entry shows index.html, and the browser named HelpBrowser must hold the
  // contents text, checked through "Getting started".
  main_->Action(QStringLiteral("Action_HelpContents"))->trigger();
  THelpWindow& window = main_->Help().Window();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.CurrentPage(), "index.html");
  auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Getting started")));
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// Pictures of the help window for a look by eye: set TESSALY_SCREENSHOT to a folder.
TEST(HelpScreenshot, ContentsAndACommandPage) {
  const char* shot = std::getenv("TESSALY_SCREENSHOT");
  // Without the folder variable the test is skipped instead of failed.
  if (!shot) GTEST_SKIP() << "TESSALY_SCREENSHOT is not set";
  HelpViewer viewer(SourceManual());
  // Two pictures: the Actors topic, then a command page reached after the index has been shown.
  viewer.HtmlHelp(htmlhelp::kHelpContext, helptopic::kActors);
  viewer.Window().grab().save(QString::fromUtf8(shot) + "/help-actors.png");
  viewer.HtmlHelp(htmlhelp::kDisplayIndex, 0);
  viewer.HtmlHelp(htmlhelp::kHelpContext, 10710);
  viewer.Window().grab().save(QString::fromUtf8(shot) + "/help-command.png");
}

}  // namespace
}  // namespace tessaly
