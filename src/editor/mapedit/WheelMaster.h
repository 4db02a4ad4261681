// Middle-button panning (TWheelMaster) for every scrolling map view and the
// tile palette: a marker at the anchor point, and a scroll speed that grows with
// the mouse's distance from it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

class QAbstractScrollArea;
class QWidget;

namespace tessaly {

// One panning step for a mouse offset (dx, dy) from the anchor: the scroll
// distances per tick and the name of the cursor to show ("WHEEL_N"…).
struct WheelStep {
  int dx = 0;
  int dy = 0;
  const char* cursor = "WHEEL_NSWE";
};
WheelStep WheelSpeed(int dx, int dy, bool canScrollHorizontally, bool canScrollVertically);

// Offsets from the anchor beyond which a released button ends the panning.
inline constexpr int kWheelDeadZone = 8;
inline constexpr int kWheelReleaseDistance = 12;

class TWheelMaster : public QObject {
  Q_OBJECT

 public:
  explicit TWheelMaster(QObject* parent = nullptr);
  ~TWheelMaster() override;

  // Starts panning `frame` from the global mouse position `anchor`; nothing
  // when the frame cannot scroll.
  void Start(QAbstractScrollArea* frame, const QPoint& anchor);
  bool IsActive() const { return timer_.isActive(); }
  void Stop();
  // One timer step (called by the timer; tests call it directly).
  void Tick(const QPoint& mouse);

 signals:
  void OnScrolled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* frame_ = nullptr;
  QPoint anchor_;
  bool horizontal_ = false;
  bool vertical_ = false;
  QWidget* marker_ = nullptr;
  QTimer timer_;
};

}  // namespace tessaly
