// The pickers of one whole picture or file: "Picture Graphic", "Title Graphic",
// "Game Over Graphic", "Movie File" and the system graphic picker. They differ
// only in the row of a table: folder, caption, preview size and how the
// picture sits in the preview.
#pragma once

#include <QButtonGroup>
#include <QLabel>

#include "editor/materials/SelCommon.h"

namespace tessaly {

enum class PreviewPlacement { kNone, kFitCentred, kTopLeft };

struct GraphicPickerRow {
  std::string_view folder;
  const char* caption;
  QSize previewSize;
  PreviewPlacement placement;
  int linesAbove;
};

// The row of a folder ("Picture", "Title", "GameOver", "Movie", "System",
// "System2"), or null when no picker of this kind shows that folder.
const GraphicPickerRow* GraphicPickerRowOf(std::string_view folder);

// The preview of `picture` in a pane of `size`.
QImage GraphicPreview(const QImage& picture, QSize size, PreviewPlacement placement);

class TFormSelGraphic : public TFormSelMaterial {
  Q_OBJECT

 public:
  TFormSelGraphic(QWidget* owner, TRuntimeData& data, const GraphicPickerRow& row);
  QLabel* PreviewPane() const { return preview_; }

 protected:
  void NameChanged() override;

 private:
  const GraphicPickerRow& row_;
  QLabel* preview_ = nullptr;
};

// "Change System Graphic" with the window background and font choices, or in
// System2 mode "System2 Graphics" without them.
class TFormSelSystem : public TFormSelGraphic {
  Q_OBJECT

 public:
  TFormSelSystem(QWidget* owner, TRuntimeData& data, bool system2);
  int WindowBackground() const { return backgrounds_ ? backgrounds_->checkedId() : 0; }
  int Font() const { return fonts_ ? fonts_->checkedId() : 0; }
  void SetOptions(int windowBackground, int font);

 private:
  QButtonGroup* backgrounds_ = nullptr;
  QButtonGroup* fonts_ = nullptr;
};

}  // namespace tessaly
