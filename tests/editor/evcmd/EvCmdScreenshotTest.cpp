// Pictures of every command dialog, each tab page on its own, for a person to
// look at; run on demand (--gtest_also_run_disabled_tests).
// TESSALY_SCREENSHOT_DIR names the folder (default: the temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "EvCmdSamples.h"
#include "editor/evcmd/EvCmdBase.h"

namespace tessaly {
namespace {

TEST(EvCmdScreenshots, DISABLED_EveryDialog) {
  const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
  const QString path = folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder);
  for (const auto& [code, decl] : EvCmdDecls()) {
    EvCmdWorld world;
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, decl, world.MapContext(), {}, memory);
    form.show();
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
      if (tabs) tabs->setCurrentIndex(page);
      QApplication::processEvents();
      EXPECT_TRUE(form.grab().save(path + QStringLiteral("/command-%1-%2.png").arg(code).arg(page + 1)));
    }
  }
}

}  // namespace
}  // namespace tessaly
