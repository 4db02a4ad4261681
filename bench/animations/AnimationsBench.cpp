// Goal: the animation view repaints within 10 ms with eight zoomed and tinted
// cells, the previous frame's outlines and the preview target (the repaint
// that follows every step of a drag).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "QtBench.h"
#include "editor/dbedit/ED_Animation.h"

namespace tessaly {
namespace {

// Writes two pictures into a temporary folder, builds a database with one enemy and one animation
// of two frames with eight cells each, opens the animation page on frame 2 and times one render of
// the view's viewport into an offscreen image per iteration.
void BM_AnimationViewRepaint(benchmark::State& state) {
  QTemporaryDir folder;
  // The pictures go under the temporary root, which is the only folder handed to the material
  // resolver below; QTemporaryDir deletes the folder when it goes out of scope.
  QDir(folder.path()).mkpath(QStringLiteral("Monster"));
  QDir(folder.path()).mkpath(QStringLiteral("Battle"));
  bench::WritePicture(folder.filePath(QStringLiteral("Monster/beast.png")), 120, 100);
  bench::WritePicture(folder.filePath(QStringLiteral("Battle/burst.png")), 480, 480);

  TLcfDataBase database;
  database.enemies.Resize(1);
  database.enemies.FindById(1)->battlerGraphic = "beast";
  database.animations.Resize(1);
  TLcfAnimationItem& animation = *database.animations.FindById(1);
  animation.graphic = "burst";
  for (int f = 1; f <= 2; ++f) {
    for (int i = 0; i < 8; ++i) {
      TLcfAnimationCellItem& cell = animation.Frame(f)->cells.Append();
      // Patterns run 0, 3, … 21 and x runs from -150 to 130 in steps of 40; y adds the frame
      // number, so every cell of frame 2 sits one pixel below its twin in frame 1.
      cell.pattern = 3 * i;
      cell.x = -150 + 40 * i;
      cell.y = -60 + 10 * i + f;
      cell.zoom = 150;
      cell.red = 140;
      cell.saturation = 60;
      cell.transparency = 30;
    }
  }
  ScriptedPrompter prompter;
  MemoryClipboard clipboard;
  const std::filesystem::path root = folder.path().toStdString();
  TDataBaseContext context{
      database, prompter, clipboard, CodePage::Cp932, {}, {}, FolderMaterialResolver({root})};
  TFormEDAnimation page(context, 8, nullptr);
  page.resize(980, 640);
  page.show();
  // Frame 2 is chosen so that frame 1 comes before it.
  page.SelectFrame(2);
  QWidget* view = page.View()->viewport();
  // The image is made once, at the viewport's size after resize and show; each iteration paints
  // over it, and DoNotOptimize on its bits keeps the render from being optimized away.
  QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    view->render(&painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_AnimationViewRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  return tessaly::bench::RunWidgetBenchmarks(argc, argv);
}
