// Paints the application icon (the picture of tessaly.svg) at one size and
// writes it as a PNG file: iconart SIZE FILE.
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

namespace {

// Draws in a fixed 256x256 design space that main scales to the requested size. Shapes paint over
// earlier ones, so the tile rows cover the foot of the hill.
void Paint(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor("#22406e"));
  painter.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
  painter.setBrush(QColor("#f2c14e"));
  painter.drawEllipse(QPointF(176, 76), 30, 30);
  painter.setBrush(QColor("#8c7b6b"));
  const QPointF hill[] = {{40, 168}, {96, 88}, {152, 168}};
  painter.drawPolygon(hill, 3);
  struct Tile {
    int x, y, h;
    const char* colour;
  };
  const Tile tiles[] = {{40, 152, 44, "#5aa469"},  {84, 152, 44, "#7cc47f"}, {128, 152, 44, "#5aa469"},
                        {172, 152, 44, "#4a90c2"}, {40, 196, 20, "#7cc47f"}, {84, 196, 20, "#5aa469"},
                        {128, 196, 20, "#4a90c2"}, {172, 196, 20, "#4a90c2"}};
  for (const Tile& tile : tiles) painter.fillRect(QRectF(tile.x, tile.y, 44, tile.h), QColor(tile.colour));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: iconart SIZE FILE\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  // A non-numeric size makes atoi return 0, so it is refused here like any size outside 8..1024,
  // with the same exit code 2 as a usage error.
  if (size < 8 || size > 1024) return 2;
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // For example, size 32 gives a factor of 0.125, so the rounded square from 8 to 248 lands on 1
  // to 31.
  painter.scale(size / 256.0, size / 256.0);
  Paint(painter);
  painter.end();
  return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
