// The battler beside a weapon's animation preview on the item page: the
// preview actor's battler as the weapon's battler animation settings show it,
// either holding the chosen weapon sprite or in the chosen pose.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/database/LD_Animation2.h"
#include "core/database/LD_CBAData.h"
#include "core/database/LD_Item.h"
#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"

namespace tessaly {

// One cell of a battle graphic sheet, drawn centred in the preview.
struct BattlerLayer {
  std::string folder;  // "BattleCharSet" or "BattleWeapon"
  ByteString graphic;
  Rect cell;
  bool operator==(const BattlerLayer&) const = default;
};
// A picture of the preview: its layers, back to front.
using WeaponBattlerFrame = std::vector<BattlerLayer>;

// The pose a battler holds a weapon in: the "Right Hand" pose.
inline constexpr int32_t kWeaponPoseId = 2;
// The pose shown in the animation type display while no pose is chosen: "Idle Movement".
inline constexpr int32_t kIdlePoseId = 1;

// The pictures of `battler` under one actor's setting. In the weapon display
// the "Right Hand" pose with the chosen weapon sprite (64 × 64 cells of a
// "BattleWeapon" sheet, the sprite's position naming the row) over it, frame
// by frame; in the animation type display the chosen pose's three frames. A
// pose drawn from a battle animation gives no pictures.
std::vector<WeaponBattlerFrame> WeaponBattlerFrames(const TLcfAnimation2Item& battler,
                                                    const TLcfCBADataItem& setting);

// The setting of the item's preview actor (the first actor while none is
// chosen); null when that actor or its entry is missing.
const TLcfCBADataItem* PreviewActorSetting(const TLcfItemItem& item, int actorCount);

// Shows the pictures one after another at the battler animation's speed. The
// timer runs only while the box is visible and has more than one picture.
class TWeaponBattlerPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCellSize = 64;  // the larger of the pose and weapon cells
  explicit TWeaponBattlerPreview(MaterialResolver resolver, QWidget* parent = nullptr);

  // Null battler or setting shows nothing.
  void SetBattler(const TLcfAnimation2Item* battler, const TLcfCBADataItem* setting);
  // The picture shown now, kCellSize square; null when there is none.
  QImage Frame();
  void Tick();
  bool Running() const { return timer_.isActive(); }
  int FrameTimeMs() const { return timer_.interval(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  const TPrismSheet& Sheet(const std::string& folder, const ByteString& name);
  void UpdateTimer();

  MaterialResolver resolver_;
  std::map<std::pair<std::string, ByteString>, TPrismSheet> sheets_;
  std::vector<WeaponBattlerFrame> frames_;
  size_t current_ = 0;
  QTimer timer_;
};

}  // namespace tessaly
