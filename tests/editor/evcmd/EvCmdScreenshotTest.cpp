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

TEST(EvCmdScreenshots, DISABLED_ShowPicture) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(evcode::kShowPicture), world.MapContext(), {}, memory);
  form.show();
  const QByteArray folder = qgetenv("TESSALY_SCREENSHOT_DIR");
  auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl"));
  ASSERT_NE(tabs, nullptr);
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save((folder.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(folder)) +
                                 QStringLiteral("/show-picture-%1.png").arg(page + 1)));
  }
}

}  // namespace
}  // namespace tessaly
