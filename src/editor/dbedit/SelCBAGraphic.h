// The battle graphic pickers of the battler animation page: a sheet of the
// "BattleCharSet" or "BattleWeapon" folder and the row (0..7) of the pose or
// weapon within it, with a preview of the row's three frames.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <string>
#include <vector>

#include "core/storage/StreamUtils.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PickerNames.h"

namespace tessaly {

struct BattleGraphicChoice {
  ByteString name;  // empty for none
  int32_t position = 0;
};

class TFormSelCBAGraphic : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 8;
  static constexpr int kFrames = 3;

  BattleGraphicChoice Choice() const;
  // The chosen row's frames; null without a readable sheet.
  const QImage& PreviewImage() const { return image_; }

 protected:
  TFormSelCBAGraphic(TDataBaseContext& context, const char* folder, int cellSize, const QString& caption,
                     const BattleGraphicChoice& initial, QWidget* parent);

 private:
  void ShowPreview();

  TDataBaseContext& context_;
  std::string folder_;
  int cellSize_;
  TPickerNames names_;
  QListWidget* list_;
  QComboBox* position_;
  QLabel* preview_;
  QImage image_;
};

// "Battle Graphics": 48 × 48 frames of a "BattleCharSet" sheet.
class TFormSelCBAStandard : public TFormSelCBAGraphic {
  Q_OBJECT

 public:
  TFormSelCBAStandard(TDataBaseContext& context, const BattleGraphicChoice& initial, QWidget* parent);
};

// "Battle Weapon Graphics": 64 × 64 frames of a "BattleWeapon" sheet.
class TFormSelCBAWeapon : public TFormSelCBAGraphic {
  Q_OBJECT

 public:
  TFormSelCBAWeapon(TDataBaseContext& context, const BattleGraphicChoice& initial, QWidget* parent);
};

// Show the picker modally; true and `choice` updated on OK.
bool RunSelCBAStandard(TDataBaseContext& context, BattleGraphicChoice& choice, QWidget* parent);
bool RunSelCBAWeapon(TDataBaseContext& context, BattleGraphicChoice& choice, QWidget* parent);

}  // namespace tessaly
