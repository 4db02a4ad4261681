/*
 * MakeResizable turns a form listed in the resize-layout table into a resizable one: it adds a
 * size grip and installs a ResizeFollower. At each resize the follower moves the grip. For a form
 * without a Qt layout it also describes the direct children as LayoutControls, recursing into
 * plain containers, lets kestrel::LayOutAroundCentral shift them by the size change, and writes
 * the results back. Each laid-out rectangle is also kept in dynamic properties, so the next pass
 * starts from the rectangle the rules produced rather than from the clipped geometry.
 */
#include "editor/app/ResizableDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "extension/ResizeLayout.h"

namespace tessaly {

namespace {

constexpr int kGripSize = 11;

// The class name the layout rules know a widget by.
std::string LayoutClassName(const QWidget* widget) {
  // An explicit "lcfClass" property wins. After that the checks run in order, and a QFrame
  // subclass such as QLabel falls through to its Qt class name, e.g. "QLabel".
  const QVariant declared = widget->property("lcfClass");
  if (declared.isValid()) return declared.toString().toStdString();
  if (qobject_cast<const QAbstractItemView*>(widget)) return "TListBox";
  if (qobject_cast<const QTabWidget*>(widget)) return "TTabControl";
  if (qobject_cast<const QGroupBox*>(widget)) return "TGroupBox";
  if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
    return "TFixedMemo";
  if (qobject_cast<const QScrollArea*>(widget)) return "TScrollFrame";
  if (qobject_cast<const QLineEdit*>(widget)) return "TOverEdit";
  if (qobject_cast<const QComboBox*>(widget)) return "TComboBox";
  if (widget->metaObject() == &QFrame::staticMetaObject) return "TPanel";
  return widget->metaObject()->className();
}

// Containers whose children the layout places; other widgets manage their own.
bool IsPlainContainer(const QWidget* widget) {
  // QGroupBox matches with its subclasses; QFrame and QWidget match only as exactly that class.
  return qobject_cast<const QGroupBox*>(widget) || widget->metaObject() == &QFrame::staticMetaObject ||
         widget->metaObject() == &QWidget::staticMetaObject;
}

std::vector<QWidget*> LaidOutChildren(const QWidget* parent) {
  std::vector<QWidget*> children;
  // Only direct children are taken. Owned windows and the size grip are left out so the layout
  // rules never move them.
  for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || qobject_cast<QSizeGrip*>(child)) continue;
    children.push_back(child);
  }
  return children;
}

std::optional<kestrel::Rect> StoredLayout(const QWidget* widget) {
  const QVariant left = widget->property("BrambleVirtualLeft");
  // The other three properties are read without a check, because Apply always sets all four
  // together.
  if (!left.isValid()) return std::nullopt;
  return kestrel::Rect{left.toInt(), widget->property("BrambleVirtualTop").toInt(),
                       widget->property("BrambleVirtualRight").toInt(),
                       widget->property("BrambleVirtualBottom").toInt()};
}

kestrel::Rect RectOf(const QWidget* widget) {
  const QRect g = widget->geometry();
  // Right and bottom lie one past the widget: geometry (10, 20) with size 100x30 gives {10, 20,
  // 110, 50}.
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

std::vector<kestrel::LayoutControl> Describe(const std::vector<QWidget*>& widgets) {
  std::vector<kestrel::LayoutControl> controls;
  for (QWidget* widget : widgets) {
    kestrel::LayoutControl control{widget->objectName().toStdString(),
                                   LayoutClassName(widget),
                                   RectOf(widget),
                                   StoredLayout(widget),
                                   {}};
    // Children are described only for plain containers without a Qt layout; in any other widget,
    // Qt places the children.
    if (IsPlainContainer(widget) && !widget->layout()) control.children = Describe(LaidOutChildren(widget));
    controls.push_back(std::move(control));
  }
  return controls;
}

// Widgets and controls are matched by index, which relies on Describe having been built from the
// same list in the same order.
void Apply(const std::vector<QWidget*>& widgets, const std::vector<kestrel::LayoutControl>& controls) {
  for (size_t i = 0; i < widgets.size(); ++i) {
    QWidget* widget = widgets[i];
    const kestrel::Rect& r = controls[i].rect;
    // The raw rectangle is stored even when right < left; the geometry clamps that to width 0, but
    // the next pass keeps counting from the stored deficit.
    widget->setProperty("BrambleVirtualLeft", r.left);
    widget->setProperty("BrambleVirtualTop", r.top);
    widget->setProperty("BrambleVirtualRight", r.right);
    widget->setProperty("BrambleVirtualBottom", r.bottom);
    widget->setGeometry(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
    if (!controls[i].children.empty()) Apply(LaidOutChildren(widget), controls[i].children);
  }
}

// Follows the form's resizes: keeps the grip in the corner and, for a form
// placed by coordinates, lays its controls out for the growth since the last one.
class ResizeFollower : public QObject {
 public:
  // The follower is a child of the form and is deleted with it.
  ResizeFollower(QWidget* form, QString central, QSizeGrip* grip)
      : QObject(form), form_(form), central_(std::move(central)), grip_(grip) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == form_ && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
      Follow();
    }
    // Returning false lets the form handle the resize itself as well.
    return false;
  }

 private:
  void Follow() {
    const QSize size = form_->size();
    // The first event records the designed size.
    if (!original_.isValid()) {
      original_ = last_ = size;
      form_->setMinimumSize(size);  // never smaller than designed
    }
    // The grip is hidden while the form is maximized.
    grip_->setVisible(!form_->isMaximized());
    grip_->setGeometry(size.width() - kGripSize, size.height() - kGripSize, kGripSize, kGripSize);
    grip_->raise();
    // Growth is measured from the previous event: 400x300 to 450x320 gives dx 50, dy 20. last_ is
    // updated even when no layout follows.
    const int dx = size.width() - last_.width(), dy = size.height() - last_.height();
    last_ = size;
    // A form with a Qt layout is resized by Qt, and zero growth needs no pass.
    if (form_->layout() || (dx == 0 && dy == 0)) return;
    QWidget* central = form_->findChild<QWidget*>(central_);
    if (!central) return;
    const QPoint origin = central->mapTo(form_, QPoint(0, 0));
    // A stored rectangle takes priority over the current geometry.
    kestrel::Rect centralRect = StoredLayout(central).value_or(RectOf(central));
    // A central control nested in a container is measured from its current position mapped into
    // the form's coordinates.
    if (central->parentWidget() != form_) {
      centralRect = {origin.x(), origin.y(), origin.x() + central->width(), origin.y() + central->height()};
    }
    const std::vector<QWidget*> widgets = LaidOutChildren(form_);
    std::vector<kestrel::LayoutControl> controls = Describe(widgets);
    kestrel::LayOutAroundCentral(controls, centralRect, dx, dy, false);
    Apply(widgets, controls);
    form_->update();
  }

  QWidget* form_;
  QString central_;
  QSizeGrip* grip_;
  QSize original_, last_;
};

}  // namespace

bool MakeResizable(QWidget* form) {
  // The property marks a form already made resizable, so a second call returns false and adds no
  // second grip.
  if (!form || form->property("BrambleResizableCenterName").isValid()) return false;
  const std::optional<std::string_view> central =
      kestrel::ResizableCentralControl(form->objectName().toStdString());
  if (!central) return false;
  const QString centralName = QString::fromUtf8(central->data(), static_cast<qsizetype>(central->size()));
  if (!form->findChild<QWidget*>(centralName)) return false;

  form->setProperty("BrambleResizableCenterName", centralName);
  form->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The layout's size constraint is replaced by the default one, so a constraint that fixed the
  // form's size no longer stops it from growing.
  if (form->layout()) form->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  auto* grip = new QSizeGrip(form);
  // The grip gets its position at the first resize event.
  grip->setObjectName(QStringLiteral("BrambleSizeGrip"));
  grip->resize(kGripSize, kGripSize);
  form->installEventFilter(new ResizeFollower(form, centralName, grip));
  return true;
}

}  // namespace tessaly
