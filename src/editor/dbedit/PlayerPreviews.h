// The walking graphic and face previews of the actor page. Sheets are found
// through the project's material lookup; a missing or unreadable sheet shows
// an empty frame.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <map>
#include <vector>

#include "core/database/LD_Animation2.h"
#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"

namespace tessaly {

// A cell of a sheet as a picture: palette index 0 transparent, the rest opaque
// or, when `translucent`, half transparent.
QImage SheetCell(const TPrismSheet& sheet, Rect cell, bool translucent);
// A whole sheet of a material folder as a picture, its hue turned by `hue`
// degrees; null without a name, a resolver or a readable sheet.
QImage WholeSheet(const MaterialResolver& resolver, std::string_view folder, const ByteString& name,
                  int hue = 0);

// A whole picture of the folder as a transparent sheet of its own size, its
// colours turned by `hue` degrees; empty when the name is empty or unreadable.
TPrismSheet MaterialSheet(const MaterialResolver& resolver, std::string_view folder, const ByteString& name,
                          int hue = 0);

// The walking animation: pattern middle, left, middle, right at each tick, and
// the next direction every 16 ticks (down, left, up, right).
struct WalkingFrame {
  int pattern;
  int direction;  // 0 up, 1 right, 2 down, 3 left
  bool operator==(const WalkingFrame&) const = default;
};
WalkingFrame WalkingFrameAt(int tick);

class TWalkingPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 200;
  TWalkingPreview(MaterialResolver resolver, QWidget* parent = nullptr);
  void SetCharacter(const ByteString& file, int index, bool translucent);
  QImage Frame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MaterialResolver resolver_;
  TPrismSheet sheet_;
  ByteString file_;
  int index_ = 0;
  bool translucent_ = false;
  int tick_ = 0;
  QTimer timer_;
};

class TFacePreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFaceSize = 48;
  TFacePreview(MaterialResolver resolver, QWidget* parent = nullptr);
  void SetFace(const ByteString& file, int index);
  QImage Face() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MaterialResolver resolver_;
  TPrismSheet sheet_;
  ByteString file_;
  int index_ = 0;
};

// The battler preview: each pose drawn from a "BattleCharSet" sheet (144 × 384:
// eight rows of three 48 × 48 frames, the pose's position naming the row) shows
// its three frames in turn, pose after pose, at the animation's speed.
struct BattlerFrame {
  ByteString graphic;
  Rect cell;
  bool operator==(const BattlerFrame&) const = default;
};
std::vector<BattlerFrame> BattlerFrames(const TLcfAnimation2Item& animation);
// The three frames of one pose; none for a pose drawn from a battle animation,
// without a sheet or with a row outside the sheet.
std::vector<BattlerFrame> PoseFrames(const TLcfBattleMyCharacterItem& pose);

class TBattlerPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFrameSize = 48;
  TBattlerPreview(MaterialResolver resolver, QWidget* parent = nullptr);
  // Null shows nothing.
  void SetAnimation(const TLcfAnimation2Item* animation);
  QImage Frame();
  // The frame time in milliseconds while an animation runs, else 0.
  int FrameTimeMs() const { return timer_.isActive() ? timer_.interval() : 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TPrismSheet& Sheet(const ByteString& name);

  MaterialResolver resolver_;
  std::map<ByteString, TPrismSheet> sheets_;
  std::vector<BattlerFrame> frames_;
  size_t current_ = 0;
  QTimer timer_;
};

}  // namespace tessaly
