// Goal: the troop preview redraws within 10 ms with eight members over a
// backdrop (the redraw that follows every step of a drag).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include "QtBench.h"
#include "editor/dbedit/ED_MonGroup.h"

namespace tessaly {
namespace {

// Measures one full repaint of the troop page's preview area. Everything before the loop runs once
// and is not timed.
void BM_TroopPreviewRedraw(benchmark::State& state) {
  // The folder and its two pictures must outlive the loop, because the resolver loads "beast" and
  // "field" from below this root while rendering.
  QTemporaryDir folder;
  QDir(folder.path()).mkpath(QStringLiteral("Monster"));
  QDir(folder.path()).mkpath(QStringLiteral("Backdrop"));
  bench::WritePicture(folder.filePath(QStringLiteral("Monster/beast.png")), 120, 100);
  bench::WritePicture(folder.filePath(QStringLiteral("Backdrop/field.png")), 320, 240);

  TLcfDataBase database;
  database.enemies.Resize(1);
  database.enemies.FindById(1)->battlerGraphic = "beast";
  database.system.troopPreviewBackdrop = "field";
  database.troops.Resize(1);
  TLcfMonGroupItem& troop = *database.troops.FindById(1);
  troop.members.Resize(8);
  // Spreads the eight members from (40, 60) to (250, 130), inside the 320x240 backdrop.
  for (int i = 0; i < 8; ++i) {
    troop.members.ItemAt(i)->x = 40 + 30 * i;
    troop.members.ItemAt(i)->y = 60 + 10 * i;
  }
  ScriptedPrompter prompter;
  MemoryClipboard clipboard;
  const std::filesystem::path root = folder.path().toStdString();
  TDataBaseContext context{
      database, prompter, clipboard, CodePage::Cp932, {}, {}, FolderMaterialResolver({root})};
  TFormEDMonGroup page(context, 0, nullptr);
  page.show();
  QWidget* preview = page.findChild<QWidget*>(QStringLiteral("MainArea"));
  // Same size as the backdrop picture. A new painter is opened and ended on each pass, so every
  // render finishes its image.
  QImage target(320, 240, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    preview->render(&painter);
    painter.end();
    // Keeps the optimiser from dropping a render whose result is never read.
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_TroopPreviewRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
