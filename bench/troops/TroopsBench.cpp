// Goal: the troop preview redraws within 10 ms with eight members over a
// backdrop (the redraw that follows every step of a drag).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include "editor/dbedit/ED_MonGroup.h"

namespace tessaly {
namespace {

// An 8-bit picture with a few colours, as material files are.
void WritePicture(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorCount(256);  // Qt writes fewer colours with fewer bits per pixel
  image.setColor(0, qRgb(0, 0, 0));
  image.setColor(1, qRgb(200, 40, 40));
  image.setColor(2, qRgb(40, 200, 40));
  image.setColor(3, qRgb(40, 40, 200));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, uint((x / 8 + y / 8) % 4));
  }
  image.save(path);
}

void BM_TroopPreviewRedraw(benchmark::State& state) {
  QTemporaryDir folder;
  QDir(folder.path()).mkpath(QStringLiteral("Monster"));
  QDir(folder.path()).mkpath(QStringLiteral("Backdrop"));
  WritePicture(folder.filePath(QStringLiteral("Monster/beast.png")), 120, 100);
  WritePicture(folder.filePath(QStringLiteral("Backdrop/field.png")), 320, 240);

  TLcfDataBase database;
  database.enemies.Resize(1);
  database.enemies.FindById(1)->battlerGraphic = "beast";
  database.system.troopPreviewBackdrop = "field";
  database.troops.Resize(1);
  TLcfMonGroupItem& troop = *database.troops.FindById(1);
  troop.members.Resize(8);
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
  QImage target(320, 240, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    preview->render(&painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_TroopPreviewRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
