/*
 * Paints the editor's pictures in code instead of loading them. Each toolbar action name maps to a
 * painting function that draws on a 16 × 16 grid, using a few shared shapes and a small palette.
 * Painted scales that grid to the pixmap size, and ActionPicture pairs the result with a greyed
 * disabled form. The program icon and the splash picture are drawn directly, the icon into a
 * QImage so it needs no running application.
 */
#include "editor/resources/EditorPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace tessaly {

namespace {

// This is the design grid: every painting function uses coordinates from 0 to 16, and Painted and
// ProgramIconImage scale by size / kSize.
constexpr int kSize = 16;
using Paint = std::function<void(QPainter&)>;

const QColor kInk(40, 40, 48);
const QColor kPaper(250, 250, 240);
const QColor kBlue(48, 96, 200);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 50, 40);
const QColor kGold(230, 180, 40);
const QColor kBrown(150, 100, 50);

// The polygon cuts off the top-right corner between (10, 1) and (13, 4); the two lines then draw
// the folded corner over it.
void Page(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  QPolygon page({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)});
  p.drawPolygon(page);
  p.drawLine(10, 1, 10, 4);
  p.drawLine(10, 4, 13, 4);
}

// The step from (5, 4) to (6, 5) raises a tab along the left part of the folder's top edge.
void Folder(QPainter& p, const QColor& fill) {
  p.setPen(kInk);
  p.setBrush(fill);
  p.drawPolygon(
      QPolygon({QPoint(1, 4), QPoint(5, 4), QPoint(6, 5), QPoint(14, 5), QPoint(14, 13), QPoint(1, 13)}));
}

// Draws a flat diamond 14 wide and 6 tall whose top point is at `y`. Callers draw the lower one
// first, so with y 8 and 3, rows 8 to 9 show the upper layer on top.
void Layer(QPainter& p, int y, const QColor& fill) {
  p.setPen(kInk);
  p.setBrush(fill);
  p.drawPolygon(QPolygon({QPoint(1, y + 3), QPoint(8, y), QPoint(15, y + 3), QPoint(8, y + 6)}));
}

// Draws a lens 10 across with a handle to the lower right. A non-empty label is drawn bold at 7
// pixels, centred in the lens; an empty one leaves the glass bare.
void Magnifier(QPainter& p, const QString& label) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(QColor(210, 230, 255));
  p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
  p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
  if (!label.isEmpty()) {
    QFont font = p.font();
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(1, 1, 11, 11), Qt::AlignCenter, label);
  }
}

void Disk(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kBlue);
  p.drawRect(2, 2, 12, 12);
  p.setBrush(kPaper);
  p.drawRect(4, 2, 8, 5);
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(5, 10, 6, 4);
}

void Arrow(QPainter& p, bool back) {
  p.setPen(QPen(kGreen, 2));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree. The back arrow starts at 3 o'clock and turns 200°
  // counter-clockwise; the other starts at 9 o'clock and turns 200° clockwise. Each head sits at
  // the side its arc ends on.
  p.drawArc(QRect(3, 4, 10, 9), back ? 0 : 180 * 16, back ? 200 * 16 : -200 * 16);
  p.setBrush(kGreen);
  p.setPen(Qt::NoPen);
  if (back) {
    p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(6, 7), QPoint(3, 11)}));
  } else {
    p.drawPolygon(QPolygon({QPoint(10, 7), QPoint(15, 7), QPoint(12, 11)}));
  }
}

void Screen(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(QColor(30, 40, 80));
  p.drawRect(1, 2, 14, 10);
  p.drawLine(5, 14, 11, 14);
  p.drawLine(8, 12, 8, 14);
}

const std::map<QString, Paint>& Painters() {
  // The map is built once, on the first call, and ActionPicture looks names up in it exactly, case
  // included.
  static const std::map<QString, Paint> painters = {
      {"Action_ProjectNew",
       [](QPainter& p) {
         Page(p);
         // Adds a gold plus, 6 pixels each way and centred at (11, 12), over the page's lower
         // right.
         p.setPen(QPen(kGold, 2));
         p.drawLine(11, 9, 11, 15);
         p.drawLine(8, 12, 14, 12);
       }},
      {"Action_ProjectOpen", [](QPainter& p) { Folder(p, kGold); }},
      {"Action_ProjectClose",
       [](QPainter& p) {
         Folder(p, QColor(200, 170, 110));
         p.setPen(QPen(kRed, 2));
         p.drawLine(8, 8, 14, 14);
         p.drawLine(14, 8, 8, 14);
       }},
      {"Action_ProjectPack",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kBrown);
         p.drawRect(2, 5, 12, 9);
         p.setBrush(QColor(190, 140, 80));
         p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(5, 2), QPoint(11, 2), QPoint(14, 5)}));
         p.drawLine(8, 5, 8, 14);
       }},
      {"Action_MapSave", Disk},
      {"Action_MapRevert", [](QPainter& p) { Arrow(p, true); }},
      {"Action_MapModeLayer1",
       [](QPainter& p) {
         // The lower diamond is solid green under a translucent upper one; Layer2 below swaps
         // which of the two is solid.
         Layer(p, 8, kGreen);
         Layer(p, 3, QColor(220, 220, 220, 120));
       }},
      {"Action_MapModeLayer2",
       [](QPainter& p) {
         Layer(p, 8, QColor(220, 220, 220, 120));
         Layer(p, 3, kBlue);
       }},
      {"Action_MapModeEvent",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kGold);
         p.drawRect(2, 2, 12, 12);
         p.setPen(QPen(kInk, 2));
         p.drawLine(5, 6, 11, 6);
         p.drawLine(5, 10, 9, 10);
       }},
      {"Action_MapScale1", [](QPainter& p) { Magnifier(p, "1"); }},
      {"Action_MapScale2", [](QPainter& p) { Magnifier(p, "2"); }},
      {"Action_MapScale3", [](QPainter& p) { Magnifier(p, "4"); }},
      {"Action_MapScale4", [](QPainter& p) { Magnifier(p, "8"); }},
      {"Action_ToolDataBase",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kBlue.lighter(140));
         // The ellipses are drawn bottom to top so each higher one covers the one below, giving a
         // stack.
         for (int y : {10, 6, 2}) p.drawEllipse(2, y, 12, 5);
       }},
      {"Action_ToolMaterial",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kPaper);
         p.drawRect(1, 2, 14, 12);
         p.setBrush(kGreen);
         p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(7, 6), QPoint(11, 13)}));
         p.setBrush(kGold);
         p.drawEllipse(10, 3, 4, 4);
       }},
      {"Action_ToolSelectMusic",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 2));
         p.drawLine(6, 3, 6, 12);
         p.drawLine(13, 2, 13, 10);
         p.drawLine(6, 3, 13, 2);
         p.setBrush(kInk);
         p.drawEllipse(2, 10, 4, 4);
         p.drawEllipse(9, 8, 4, 4);
       }},
      {"Action_ToolFind", [](QPainter& p) { Magnifier(p, ""); }},
      {"Action_GameTestPlay",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kGreen);
         p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(14, 8), QPoint(4, 14)}));
       }},
      {"Action_GameFullScreen",
       [](QPainter& p) {
         Screen(p);
         p.setPen(QPen(Qt::white, 1));
         p.drawRect(3, 4, 10, 6);
       }},
      {"Action_GameShowTitle",
       [](QPainter& p) {
         Screen(p);
         p.setPen(kGold);
         p.drawLine(4, 6, 12, 6);
         p.drawLine(5, 8, 11, 8);
       }},
      {"Action_HelpContents",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kBlue);
         p.drawEllipse(1, 1, 14, 14);
         QFont font = p.font();
         font.setPixelSize(11);
         font.setBold(true);
         p.setFont(font);
         p.setPen(Qt::white);
         p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, "?");
       }},
      {"Action_MapToolUndo", [](QPainter& p) { Arrow(p, true); }},
      {"Action_MapToolSelect",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(2, 2, 12, 12);
       }},
      {"Action_MapToolZoom", [](QPainter& p) { Magnifier(p, "+"); }},
      {"Action_MapToolPen",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kGold);
         p.drawPolygon(QPolygon({QPoint(11, 1), QPoint(15, 5), QPoint(5, 15), QPoint(1, 15), QPoint(1, 11)}));
       }},
      {"Action_MapToolRect",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kGreen);
         p.drawRect(2, 3, 12, 10);
       }},
      {"Action_MapToolEllipse",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(kGreen);
         p.drawEllipse(1, 3, 14, 10);
       }},
      {"Action_MapToolSeedFill",
       [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(QColor(180, 180, 190));
         p.drawPolygon(QPolygon({QPoint(2, 7), QPoint(7, 2), QPoint(12, 7), QPoint(7, 12)}));
         p.setBrush(kBlue);
         p.drawEllipse(11, 9, 4, 6);
       }},
  };
  return painters;
}

// Fills with transparency first, since a new pixmap's content is undefined, then scales the
// 16-unit grid. Size 32 gives a scale of 2, so the page corner (13, 4) lands at (26, 8).
QPixmap Painted(const Paint& paint, int size = kSize) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / double(kSize), size / double(kSize));
  paint(painter);
  return picture;
}

QPixmap Greyed(const QPixmap& picture) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Lifts every colour into a light grey band and halves alpha. Opaque black becomes grey 128
      // at alpha 127, white becomes 128 + 85 = 213, and fully transparent pixels stay transparent.
      int grey = 128 + qGray(line[x]) / 3;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QIcon ActionPicture(const QString& actionName) {
  auto found = Painters().find(actionName);
  // An unknown name gives a null icon; a known one is painted anew on each call.
  if (found == Painters().end()) return {};
  QPixmap picture = Painted(found->second);
  QIcon icon(picture);
  // The greyed copy is registered only for the Disabled mode; the normal picture serves the other
  // modes.
  icon.addPixmap(Greyed(picture), QIcon::Disabled);
  return icon;
}

QIcon ProjectIcon() {
  // Draws a gold folder with a green dot, painted like an action picture at 16 × 16.
  return QIcon(Painted([](QPainter& p) {
    Folder(p, kGold);
    p.setPen(kInk);
    p.setBrush(kGreen);
    p.drawEllipse(7, 7, 5, 5);
  }));
}

QImage ProgramIconImage(int size) {
  // Uses a QImage rather than a QPixmap, since a pixmap needs a running GUI application. At size
  // 48 the grid scale is 3.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / double(kSize), size / double(kSize));
  p.setPen(kInk);
  p.setBrush(QColor(60, 110, 180));
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  p.setBrush(kGold);
  p.drawPolygon(QPolygon({QPoint(3, 12), QPoint(8, 3), QPoint(13, 12)}));
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Three sizes let QIcon choose the closest one for each place it is shown.
  for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}

QPixmap SplashPicture() {
  QPixmap picture(512, 256);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs from the top to the bottom edge and fills the whole pixmap, so no prior fill
  // is needed.
  QLinearGradient sky(0, 0, 0, 256);
  sky.setColorAt(0, QColor(40, 60, 120));
  sky.setColorAt(0.7, QColor(230, 150, 90));
  sky.setColorAt(1, QColor(250, 210, 140));
  p.fillRect(picture.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 70, 60));
  p.drawPolygon(QPolygon({QPoint(0, 256), QPoint(0, 190), QPoint(90, 130), QPoint(170, 180), QPoint(260, 110),
                          QPoint(360, 170), QPoint(440, 140), QPoint(512, 175), QPoint(512, 256)}));
  // The nearer, darker hills are drawn second so they overlap the far ones.
  p.setBrush(QColor(30, 45, 40));
  p.drawPolygon(QPolygon({QPoint(0, 256), QPoint(0, 220), QPoint(140, 200), QPoint(300, 225),
                          QPoint(512, 205), QPoint(512, 256)}));
  // A row of tiles along the bottom, in the spirit of the maps the editor draws.
  for (int x = 0; x < 512; x += 16) {
    // Columns alternate between the two greens by parity, so the 32 tiles of 16 pixels along y 240
    // to 255 form a striped row; the pen is still NoPen, so the tiles have no outlines.
    p.setBrush(((x / 16) % 2) ? QColor(90, 140, 70) : QColor(80, 125, 60));
    p.drawRect(x, 240, 16, 16);
  }
  QFont title(QStringLiteral("Verdana"));
  title.setPixelSize(64);
  title.setBold(true);
  p.setFont(title);
  // A translucent copy offset by (3, 3) is drawn first as a shadow, and the light title then goes
  // over it at its true place.
  p.setPen(QColor(0, 0, 0, 90));
  p.drawText(QRect(3, 33, 512, 100), Qt::AlignCenter, QStringLiteral("Tessaly"));
  // This pen stays set, so the subtitle below is drawn in the same light colour.
  p.setPen(QColor(255, 245, 220));
  p.drawText(QRect(0, 30, 512, 100), Qt::AlignCenter, QStringLiteral("Tessaly"));
  QFont sub(QStringLiteral("Verdana"));
  sub.setPixelSize(14);
  p.setFont(sub);
  p.drawText(QRect(0, 120, 512, 24), Qt::AlignCenter, QStringLiteral("role-playing game editor"));
  return picture;
}

}  // namespace tessaly
