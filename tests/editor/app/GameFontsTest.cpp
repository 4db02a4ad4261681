// The game fonts and the start-up settings through the real plug-in: the
// fonts it reads from the editor folder become usable families, the banner
// draws in them, and missing settings get the editor's defaults.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "EditorFolderFixture.h"
#include "editor/app/ExtensionBinding.h"
#include "editor/app/GameFonts.h"
#include "editor/dbedit/EditorControls.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// The families as fc-list names the fonts of Debian's fonts-vlgothic.
const QString kGothicFamily = QStringLiteral("VL Gothic");
const QString kProportionalFamily = QStringLiteral("VL PGothic");

TEST(GameFonts, DataWithoutAFontIsRefusedAndLeavesTheFaceUnset) {
  EXPECT_FALSE(RegisterGameFont(QStringLiteral("BriskTest"), QByteArray("not a font file")));
  EXPECT_FALSE(RegisterGameFont(QStringLiteral("BriskTest"), QByteArray()));
  EXPECT_TRUE(GameFontFamily(QStringLiteral("BriskTest")).isEmpty());
}

class StartupThroughPlugin : public test::EditorFolderFixture {
 protected:
  void SetUp() override {
    EditorFolderFixture::SetUp();
    plugin_ = fs::path(TESSALY_DIST_DIR) / "libkestrel.so";
    ASSERT_TRUE(fs::exists(plugin_)) << "the plug-in is built with the editor";
    host_ = std::make_unique<TExtensionHost>(prompter_, *store_, editor_);
  }
  void Start() { ASSERT_EQ(extension_.Start(plugin_, host_->Table()), ""); }

  fs::path plugin_;
  std::unique_ptr<TExtensionHost> host_;
  TKestrelExtension extension_;
};

// Draws `caption` as the banner does, in `family`: twice the size, white on
// black, then 2×2 blocks counted into five shades.
QImage HandDrawnBanner(const QString& caption, const QString& family, QSize size) {
  QImage big(size * 2, QImage::Format_RGB32);
  big.fill(Qt::black);
  {
    QPainter painter(&big);
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(std::max(8, big.height() * 3 / 5));
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(big.rect(), Qt::AlignCenter, caption);
  }
  QImage small(size, QImage::Format_Indexed8);
  small.setColorCount(5);
  for (int shade = 0; shade < 5; ++shade)
    small.setColor(shade, qRgb(shade * 255 / 4, shade * 255 / 4, shade * 255 / 4));
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      int lit = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) lit += qRed(big.pixel(2 * x + dx, 2 * y + dy)) >= 128 ? 1 : 0;
      }
      small.setPixel(x, y, static_cast<uint>(lit));
    }
  }
  return small;
}

TEST_F(StartupThroughPlugin, GameFontsFromTheEditorFolderBecomeUsableFamilies) {
  fs::copy(fs::path(TESSALY_DIST_DIR) / "fonts", editor_ / "fonts");
  Start();
  EXPECT_EQ(GameFontFamily(QStringLiteral("Brisk")), kGothicFamily);
  EXPECT_EQ(GameFontFamily(QStringLiteral("BriskG")), kProportionalFamily);

  const QFont preview = GameFont();
  EXPECT_EQ(QFontInfo(preview).family(), kProportionalFamily);
  EXPECT_EQ(preview.pixelSize(), 9);

  // The banner is drawn in the proportional face; the application font would
  // give other pixels.
  const QSize size(96, 18);
  const QString caption = QStringLiteral("Actors");
  const QImage expected = HandDrawnBanner(caption, kProportionalFamily, size);
  ASSERT_NE(expected, HandDrawnBanner(caption, QFont().family(), size)) << "the check tells the faces apart";
  EXPECT_EQ(TDeluxeLabel(caption).Render(size), expected);
}

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name, value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(StartupThroughPlugin, MissingSettingsGetTheDocumentsFolderAndTheTitleDefault) {
  const ScopedEnvironment environment{{"HOME", (root_ / "home").string()},
                                      {"XDG_CONFIG_HOME", (root_ / "home" / ".config").string()}};
  store_->DeleteValue("ProjectBasePath");
  store_->DeleteValue("ShowTitleFlag");
  store_->WriteString("OpenedProjectFolder", "Hero");

  Start();
  const std::string documentsTessaly = (root_ / "home" / "Documents" / "Tessaly" / "").string();
  EXPECT_EQ(Setting("ProjectBasePath"), documentsTessaly);
  EXPECT_EQ(Setting("ShowTitleFlag"), "0");
  EXPECT_EQ(Setting("OpenedProjectFolder"), "Hero") << "only the editor's project opening writes it";
  // The written default is the folder the editor uses, made when missing.
  EXPECT_EQ(data_->ProjectBasePath().string(), documentsTessaly);
  EXPECT_TRUE(fs::is_directory(documentsTessaly));

  // Values already there are left alone.
  store_->WriteString("ProjectBasePath", base_.string());
  store_->WriteBool("ShowTitleFlag", true);
  Start();
  EXPECT_EQ(Setting("ProjectBasePath"), base_.string());
  EXPECT_EQ(Setting("ShowTitleFlag"), "1");
}

}  // namespace
}  // namespace tessaly
