// Driving the "Animations" page as a user does: mouse and key events sent to
// its widgets, pictures for its folders, and the cells of a frame compared as
// plain values.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "core/database/LD_Animation.h"

namespace tessaly::test {

inline void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

inline void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &event);
}

// An 8-bit picture of one colour on a transparent index 0.
inline void WritePicture(const std::filesystem::path& path, int width, int height,
                         QRgb colour = qRgb(220, 60, 60)) {
  std::filesystem::create_directories(path.parent_path());
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorCount(256);
  image.setColor(0, qRgb(0, 0, 0));
  image.setColor(1, colour);
  image.fill(1);
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

struct CellState {
  bool visible;
  int x, y, pattern;
  friend bool operator==(const CellState&, const CellState&) = default;
};

inline std::vector<CellState> Cells(const TLcfAnimationPatternItem& frame) {
  std::vector<CellState> cells;
  for (const TLcfAnimationCellItem& c : frame.cells) cells.push_back({c.visible, c.x, c.y, c.pattern});
  return cells;
}

}  // namespace tessaly::test
