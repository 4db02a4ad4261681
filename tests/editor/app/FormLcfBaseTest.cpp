/*
 * Checks the editor's base form. Its F1 action "ActionHelpKey" clicks a ButtonHelp child only
 * while that button is enabled, the form uses 12-pixel Verdana, and the font's fallback families
 * must cover Japanese text when any of them is installed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>

#include "editor/app/FormLcfBase.h"

namespace tessaly {
namespace {

// A base form with a "&Help" button named ButtonHelp that counts clicks. PressF1 triggers the
// form's F1 action directly instead of sending a key press.
struct HelpWindow {
  TFormLcfBase form;
  QPushButton* help = new QPushButton("&Help", &form);
  int clicks = 0;
  HelpWindow() {
    help->setObjectName(QStringLiteral("ButtonHelp"));
    QObject::connect(help, &QPushButton::clicked, [this] { ++clicks; });
  }
  void PressF1() { form.findChild<QAction*>(QStringLiteral("ActionHelpKey"))->trigger(); }
};

TEST(TFormLcfBase, F1ClicksTheEnabledHelpButton) {
  HelpWindow window;
  ASSERT_EQ(window.form.findChild<QAction*>(QStringLiteral("ActionHelpKey"))->shortcut(),
            QKeySequence(Qt::Key_F1));
  window.PressF1();
  EXPECT_EQ(window.clicks, 1);
  window.help->setEnabled(false);
  window.PressF1();
  EXPECT_EQ(window.clicks, 1);
}

TEST(TFormLcfBase, WithoutHelpButtonF1DoesNothing) {
  TFormLcfBase form;
  EXPECT_FALSE(ClickHelpButton(&form));
}

TEST(TFormLcfBase, UsesTheEditorFont) {
  TFormLcfBase form;
  EXPECT_EQ(form.font().family(), QStringLiteral("Verdana"));
  EXPECT_EQ(form.font().pixelSize(), 12);
}

TEST(TFormLcfBase, JapaneseTextHasAFontWhereOneIsInstalled) {
  // The delete prompt's corner brackets and kana; boxes when no family has them.
  const QString text = QString::fromUtf8("\xE3\x80\x8C\xE3\x81\x82\xE3\x80\x8D");
  bool installed = false;
  for (const QString& family : LcfBaseFont().families()) {
    // Verdana is left out, so only an installed fallback family counts, and the test is skipped
    // when none is installed.
    if (QFontDatabase::families().contains(family) && family != QStringLiteral("Verdana")) installed = true;
  }
  if (!installed) GTEST_SKIP() << "no CJK font of the editor's fallback list is installed";
  QFontMetrics metrics(LcfBaseFont());
  for (const QChar c : text) EXPECT_TRUE(metrics.inFont(c)) << int(c.unicode());
}

}  // namespace
}  // namespace tessaly
