/*
 * Builds the area dialog: a name edit, four spin boxes for the rectangle, an optional button that
 * draws the rectangle on the map view, and an encounter box that edits a copy. The spin boxes
 * drive the coordinate label and whether OK is enabled. Only OK runs Store, which writes the name,
 * the rectangle and the encounters into the area passed in, so Cancel leaves that area unchanged.
 */
#include "editor/mapedit/ED_Area.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/maps/MapOps.h"
#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"
#include "editor/mapedit/ED_Map2.h"

namespace tessaly {

TFormEDArea::TFormEDArea(QWidget* owner, bool creating, TLcfMapTreeItem& area, const Context& context)
    : TFormLcfBase(owner), area_(area), context_(context) {
  setObjectName(QStringLiteral("FormEDArea"));
  setWindowTitle(QStringLiteral("%1 - ID:%2")
                     .arg(creating ? QStringLiteral("Area Creation") : QStringLiteral("Area Settings"))
                     .arg(area.Id(), 4, 10, QLatin1Char('0')));
  // The encounter box edits this copy, not the area itself.
  edited_.Assign(area);
  auto* layout = new QVBoxLayout(this);
  name_ = NamedTextEdit(QStringLiteral("EditName"), maplimits::kNameLength, context.codePage);
  name_->setText(ProjectText(area.name, context.codePage));
  layout->addWidget(GroupBoxWith(QStringLiteral("Name"), name_));

  auto* bounds = new QWidget;
  auto* form = new QFormLayout(bounds);
  const char* names[4] = {"SpinLeft", "SpinTop", "SpinRight", "SpinBottom"};
  const char* captions[4] = {"Left", "Top", "Right", "Bottom"};
  // Left and top index cells, while right and bottom are one past the last cell. On a map 20 wide,
  // Left runs 0 to 19 and Right runs 1 to 20. std::max keeps each range valid when a size is 0.
  const int limits[4] = {context.mapWidth - 1, context.mapHeight - 1, context.mapWidth, context.mapHeight};
  for (int i = 0; i < 4; ++i) {
    sides_[i] = new QSpinBox;
    sides_[i]->setObjectName(QString::fromUtf8(names[i]));
    sides_[i]->setRange(i < 2 ? 0 : 1, std::max(limits[i], 1));
    sides_[i]->setValue(area.areaRect[i]);
    connect(sides_[i], &QSpinBox::valueChanged, this, &TFormEDArea::UpdateRectLabel);
    form->addRow(QString::fromUtf8(captions[i]), sides_[i]);
  }
  rectLabel_ = new QLabel;
  rectLabel_->setObjectName(QStringLiteral("LabelRect"));
  form->addRow(rectLabel_);
  if (context.setBoundaries) {
    QPushButton* draw = NamedButton(QStringLiteral("ButtonSetArea"), QStringLiteral("Set Boundaries..."));
    draw->setAutoDefault(false);
    connect(draw, &QPushButton::clicked, this, [this] {
      Rect current{};
      for (int i = 0; i < 4; ++i) current[i] = sides_[i]->value();
      // Setting the spin boxes fires valueChanged, so the label and the OK button follow the drawn
      // rectangle.
      if (std::optional<Rect> drawn = context_.setBoundaries(current)) {
        for (int i = 0; i < 4; ++i) sides_[i]->setValue((*drawn)[i]);
      }
    });
    form->addRow(draw);
  }
  layout->addWidget(GroupBoxWith(QStringLiteral("Set Boundaries"), bounds));
  layout->addWidget(
      GroupBoxWith(QStringLiteral("Encounters"),
                   new TEncounterBox(edited_.encounters, context.troopNames, context.clipboard)));
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, [this] {
    Store();
    accept();
  });
  // Sets the label and the OK state for the starting rectangle.
  UpdateRectLabel();
}

void TFormEDArea::UpdateRectLabel() {
  // A rectangle needs width and height; OK waits for one.
  const int left = sides_[0]->value(), top = sides_[1]->value();
  const int right = sides_[2]->value(), bottom = sides_[3]->value();
  const bool exists = right > left && bottom > top;
  rectLabel_->setText(
      exists ? QString::asprintf("(%.3d,%.3d) - (%.3d,%.3d)", left, top, right - 1, bottom - 1) : QString());
  if (auto* ok = findChild<QPushButton*>(QStringLiteral("ButtonOk"))) ok->setEnabled(exists);
}

void TFormEDArea::Store() {
  // The name is stored back in the project's code page.
  area_.name = ProjectBytes(name_->text(), context_.codePage, area_.name);
  for (int i = 0; i < 4; ++i) area_.areaRect[i] = sides_[i]->value();
  area_.encounters.Assign(edited_.encounters);
}

}  // namespace tessaly
