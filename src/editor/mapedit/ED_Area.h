// "Set Encounter Area": name, rectangle on the parent map and encounters of an
// area node. Titled "Area Creation - ID:%.4d" for a new area and
// "Area Settings - ID:%.4d" otherwise.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <array>
#include <functional>
#include <optional>

#include "core/maps/LD_MapTree.h"
#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class IClipboard;

class TFormEDArea : public TFormLcfBase {
  Q_OBJECT

 public:
  using Rect = std::array<int32_t, 4>;
  struct Context {
    QStringList troopNames;
    IClipboard& clipboard;
    CodePage codePage;
    int mapWidth;
    int mapHeight;
    // Opens "Set Boundaries" on the parent map; the new rectangle, or nothing.
    std::function<std::optional<Rect>(const Rect&)> setBoundaries;
  };
  // Edits `area` in place when OK is pressed.
  TFormEDArea(QWidget* owner, bool creating, TLcfMapTreeItem& area, const Context& context);

 private:
  void UpdateRectLabel();
  void Store();

  TLcfMapTreeItem& area_;
  TLcfMapTreeItem edited_;
  Context context_;
  QLineEdit* name_;
  QSpinBox* sides_[4] = {};
  QLabel* rectLabel_;
};

}  // namespace tessaly
