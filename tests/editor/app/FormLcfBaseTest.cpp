#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "editor/app/FormLcfBase.h"

namespace tessaly {
namespace {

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

}  // namespace
}  // namespace tessaly
