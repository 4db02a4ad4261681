// Resizable dialogs: the table of forms and their central controls, the
// stretch class of a control, and the layout that moves what stands right of
// or below the central control and stretches what may grow. Pure functions
// over rectangles; the editor measures and moves its widgets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The central control of a resizable form; nothing for a form not in the table.
std::optional<std::string_view> ResizableCentralControl(std::string_view formName);

enum class Stretch { kNone, kHorizontal, kBoth };

// From the control's class name (the editor's class names: "TListView",
// "TGroupBox", "TComboBox", ...) and its name.
Stretch StretchOf(std::string_view className, std::string_view controlName);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

// A child control as the layout sees it. `rect` is in its parent's client
// coordinates; `layout` is the unclamped rectangle the last layout gave it
// (empty before the first), which later layouts start from, so that shrinking
// and growing again restores the design exactly. Children are in the
// control's own client coordinates (its client origin is its left/top).
struct LayoutControl {
  std::string name;
  std::string className;
  Rect rect;
  std::optional<Rect> layout;
  std::vector<LayoutControl> children;
};

// Lays out the direct children of a window around its central control
// (`central`, in the window's client coordinates) for a growth of (dx, dy):
// sets every control's `rect` and `layout` to its new rectangle, children
// included. `nested` is set for a form embedded in another window.
void LayOutAroundCentral(std::vector<LayoutControl>& controls, const Rect& central, int dx, int dy,
                         bool nested);

}  // namespace kestrel
