// A picture of the Show Picture dialog for a person to look at; run on demand
// (--gtest_also_run_disabled_tests). TESSALY_SCREENSHOT_DIR names the folder
// (default: the temporary folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "EvCmdSamples.h"
#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdBase.h"

namespace tessaly {
namespace {

TEST(EvCmdScreenshots, DISABLED_LargeDialogs) {
  for (int32_t code : {evcode::kShowPicture, evcode::kChangeVariable, evcode::kFork}) {
    EvCmdWorld world;
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(code), world.MapContext(), {}, memory);
    form.show();
    const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
      if (tabs) tabs->setCurrentIndex(page);
      QApplication::processEvents();
      EXPECT_TRUE(form.grab().save((folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder)) +
                                   QStringLiteral("/command-%1-%2.png").arg(code).arg(page + 1)));
    }
  }
}

}  // namespace
}  // namespace tessaly
