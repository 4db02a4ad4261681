// Shared pieces of the benchmarks that need widgets.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QString>

namespace tessaly::bench {

// An 8-bit picture with a few colours, as material files are.
inline void WritePicture(const QString& path, int width, int height) {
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

// Runs the registered benchmarks inside an application, on the offscreen
// platform unless another one is asked for.
inline int RunWidgetBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tessaly::bench
