// The animation page's three frame tools: "Tweening", "Cell Batch Setting" and
// "Copy/Clear Cells". Each dialog only gathers values (starting from the ones
// remembered last time); the record's own operations do the work, on a copy
// that replaces the animation once it changed.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/dbedit/AnimationDialogs.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/MarkListBox.h"

namespace tessaly {

namespace {

TAnimationToolMemory& Memory() {
  // All three dialogs read their starting values from this shared memory and write them back on
  // accept.
  return TDataBaseMemory::Shared().animationTools;
}

// A "to" frame at the last frame is remembered as "the last frame, whatever it is then".
int RememberedTo(int to, int frameCount) {
  // E.g. 12 frames: a "to" of 12 or more is stored as kLastFrame, while lower values stay as
  // numbers.
  return to >= frameCount ? TAnimationToolMemory::kLastFrame : to;
}

// A group holding `from` "to" `to` on one line.
QGroupBox* RangeGroup(const QString& title, TDialEdit* from, TDialEdit* to, QWidget* parent) {
  // The layout reparents `from` and `to` into the group; the group owns the label and the row.
  auto* group = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(group);
  row->addWidget(from);
  row->addWidget(new QLabel(QStringLiteral("to"), group));
  row->addWidget(to);
  row->addStretch(1);
  return group;
}

// Runs `operation` on a copy of the animation and puts the copy back when the
// operation changed anything.
template <class Operation>
void ApplyToCopy(TLcfAnimationItem& animation, Operation operation) {
  // The copy keeps the original's Id. The animation itself is only touched when the operation
  // returns true, so an operation that changes nothing leaves it as it was.
  TLcfAnimationItem work(animation.Id());
  work.Assign(animation);
  if (operation(work)) animation.Assign(work);
}

template <class Dialog>
bool Confirmed(Dialog& dialog) {
  // The dialog is centred over its owner before the modal exec. Only Accepted counts, so closing
  // the window acts like Cancel.
  CenterOverOwner(&dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// ---- tweening ---------------------------------------------------------------------

TFormEDAnimationComplement::TFormEDAnimationComplement(int frameCount, QWidget* owner)
    : TFormLcfBase(owner), frameCount_(std::max(frameCount, 1)) {
  setObjectName(QStringLiteral("FormEDAnimationComplement"));
  setWindowTitle(QStringLiteral("Tweening"));
  // frameCount_ is at least 1, so the frame dials always have a valid 1..n range even with no
  // frames.
  const TAnimationToolMemory::Tweening& last = Memory().tweening;
  fromFrame_ = NamedDial("DialEditFrameFrom", 1, frameCount_, 1, this);
  toFrame_ = NamedDial("DialEditFrameTo", 1, frameCount_, 1, this);
  // The cell dials run from 1 to kMaxCells.
  fromCell_ = NamedDial("DialEditCellFrom", 1, TLcfAnimationItem::kMaxCells, 1, this);
  toCell_ = NamedDial("DialEditCellTo", 1, TLcfAnimationItem::kMaxCells, 1, this);
  fromFrame_->SetValue(last.fromFrame);
  toFrame_->SetValue(last.toFrame);
  fromCell_->SetValue(last.fromCell);
  toCell_->SetValue(last.toCell);
  pattern_ = NamedCheck(QStringLiteral("CheckBoxPattern"), QStringLiteral("Pattern"), last.pattern);
  positionZoom_ =
      NamedCheck(QStringLiteral("CheckBoxPositionZoom"), QStringLiteral("Position/Zoom"), last.positionZoom);
  transparency_ =
      NamedCheck(QStringLiteral("CheckBoxTransparency"), QStringLiteral("Transparency"), last.transparency);

  auto* objects = new QGroupBox(QStringLiteral("Objects"), this);
  auto* objectColumn = new QVBoxLayout(objects);
  for (QCheckBox* check : {pattern_, positionZoom_, transparency_}) objectColumn->addWidget(check);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RangeGroup(QStringLiteral("Frame #"), fromFrame_, toFrame_, this));
  layout->addWidget(RangeGroup(QStringLiteral("Cells"), fromCell_, toCell_, this));
  layout->addWidget(objects);
  // AddOkCancelRow returns the OK button. accept ends in done(Accepted), which is where the choice
  // is remembered.
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);
}

TweeningChoice TFormEDAnimationComplement::Choice() const {
  // The values are the 1-based numbers shown in the dials; Tween receives them unchanged.
  return {fromFrame_->Value(),
          toFrame_->Value(),
          fromCell_->Value(),
          toCell_->Value(),
          {pattern_->isChecked(), positionZoom_->isChecked(), transparency_->isChecked()}};
}

void TFormEDAnimationComplement::done(int result) {
  // Only an accepted dialog updates the memory, and only "to" is turned into kLastFrame when it
  // reaches the last frame. The base done runs in every case and closes the dialog.
  if (result == QDialog::Accepted) {
    const TweeningChoice choice = Choice();
    Memory().tweening = {choice.fromFrame,
                         RememberedTo(choice.toFrame, frameCount_),
                         choice.fromCell,
                         choice.toCell,
                         choice.objects.pattern,
                         choice.objects.positionZoom,
                         choice.objects.transparency};
  }
  TFormLcfBase::done(result);
}

bool RunAnimationTweening(TLcfAnimationItem& animation, QWidget* parent) {
  // Returns true whenever the dialog was accepted, even if Tween changed nothing; false only means
  // it was cancelled.
  TFormEDAnimationComplement dialog(animation.FrameCount(), parent);
  if (!Confirmed(dialog)) return false;
  const TweeningChoice choice = dialog.Choice();
  ApplyToCopy(animation, [&](TLcfAnimationItem& work) {
    return work.Tween(choice.fromFrame, choice.toFrame, choice.fromCell, choice.toCell, choice.objects);
  });
  return true;
}

// ---- cell batch -------------------------------------------------------------------

namespace {

QGroupBox* CheckableGroup(const char* objectName, const QString& title, bool checked, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QString::fromLatin1(objectName));
  // A checkable group decides whether its setting applies. Qt disables the group's children while
  // it is unchecked.
  group->setCheckable(true);
  group->setChecked(checked);
  return group;
}

struct ColorDial {
  const char* objectName;
  const char* caption;
};
// The order of these four dials gives the index into colour in both the settings and the memory.
constexpr ColorDial kBatchColors[4] = {{"DialEditRed", "Red(R)"},
                                       {"DialEditGreen", "Green(G)"},
                                       {"DialEditBlue", "Blue(B)"},
                                       {"DialEditSat", "Sat(S)"}};

}  // namespace

QString TFormEDAnimationManyCell::FrameLine(int frame) {
  // %.3d zero-pads, so frame 7 shows as "< 007 >".
  return QString::asprintf("< %.3d >", frame);
}

TFormEDAnimationManyCell::TFormEDAnimationManyCell(int frameCount, QWidget* owner) : TFormLcfBase(owner) {
  setObjectName(QStringLiteral("FormEDAnimationManyCell"));
  setWindowTitle(QStringLiteral("Cell Batch Setting"));
  const TAnimationToolMemory::CellBatch& last = Memory().cellBatch;

  frames_ = new TMarkListBox(this);
  frames_->setObjectName(QStringLiteral("ListBoxFrames"));
  frames_->SetMode(TMarkListBox::kCheck);
  QStringList lines;
  // There is at least one line even for an animation with no frames, like the minimum of 1 in the
  // other dialogs.
  for (int frame = 1; frame <= std::max(frameCount, 1); ++frame) lines << FrameLine(frame);
  frames_->SetLines(lines);
  for (int frame : last.frames) {
    // Remembered frames are 1-based. Those past this animation's frame count are skipped, since
    // the list has no line for them.
    if (frame >= 1 && frame <= frames_->count()) frames_->SetMark(frame - 1, 1);
  }
  frames_->setFixedWidth(120);

  auto* cellGroup = new QGroupBox(QStringLiteral("Cells"), this);
  auto* cellGrid = new QGridLayout(cellGroup);
  for (int i = 0; i < TLcfAnimationItem::kMaxCells; ++i) {
    cells_[size_t(i)] = NamedCheck(QStringLiteral("CheckBoxCell%1").arg(i + 1), QString::number(i + 1),
                                   last.cells[size_t(i)]);
    // The cell boxes are laid out in rows of four: i / 4 is the row and i % 4 the column.
    cellGrid->addWidget(cells_[size_t(i)], i / 4, i % 4);
  }

  patternGroup_ = CheckableGroup("GroupBoxPattern", QStringLiteral("Pattern"), last.usePattern, this);
  // The pattern dial shows 1..25; Settings turns it into a 0-based pattern.
  pattern_ = NamedDial("DialEditPattern", 1, 25, 1, patternGroup_);
  pattern_->SetValue(last.pattern);
  zoomGroup_ = CheckableGroup("GroupBoxZoom", QStringLiteral("Magnification"), last.useZoom, this);
  zoom_ = NamedDial("DialEditZoom", 20, 800, 5, zoomGroup_);
  zoom_->SetValue(last.zoom);
  transparencyGroup_ =
      CheckableGroup("GroupBoxTransparency", QStringLiteral("Transparency"), last.useTransparency, this);
  transparency_ = NamedDial("DialEditTransparency", 0, 100, 5, transparencyGroup_);
  transparency_->SetValue(last.transparency);
  // Each group gets a row holding its dial and a stretch, which keeps the dial at the left.
  for (auto [group, dial] : {std::pair{patternGroup_, pattern_}, std::pair{zoomGroup_, zoom_},
                             std::pair{transparencyGroup_, transparency_}}) {
    auto* row = new QHBoxLayout(group);
    row->addWidget(dial);
    row->addStretch(1);
  }
  colorGroup_ = CheckableGroup("GroupBoxColor", QStringLiteral("Color"), last.useColour, this);
  auto* colorGrid = new QGridLayout(colorGroup_);
  for (size_t i = 0; i < color_.size(); ++i) {
    // Each colour dial ranges 0..200 and gets its caption on the left in the same grid row.
    color_[i] = NamedDial(kBatchColors[i].objectName, 0, 200, 1, colorGroup_);
    color_[i]->SetValue(last.colour[i]);
    colorGrid->addWidget(new QLabel(QString::fromLatin1(kBatchColors[i].caption), colorGroup_), int(i), 0);
    colorGrid->addWidget(color_[i], int(i), 1);
  }

  auto* settings = new QVBoxLayout;
  settings->addWidget(cellGroup);
  settings->addWidget(patternGroup_);
  settings->addWidget(zoomGroup_);
  settings->addWidget(transparencyGroup_);
  settings->addWidget(colorGroup_);
  settings->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addWidget(GroupBoxWith(QStringLiteral("Frame #"), frames_));
  columns->addLayout(settings, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);
}

CellBatchSettings TFormEDAnimationManyCell::Settings() const {
  CellBatchSettings settings;
  // Collects the 1-based numbers of the marked frame lines, in list order.
  for (int line = 0; line < frames_->count(); ++line) {
    if (frames_->Mark(line) != 0) settings.frames.push_back(line + 1);
  }
  for (size_t i = 0; i < cells_.size(); ++i) settings.cells[i] = cells_[i]->isChecked();
  // Unchecked groups leave their optional field unset. The pattern becomes 0-based here, so dial 1
  // is stored as 0.
  if (patternGroup_->isChecked()) settings.pattern = pattern_->Value() - 1;
  if (zoomGroup_->isChecked()) settings.zoom = zoom_->Value();
  if (transparencyGroup_->isChecked()) settings.transparency = transparency_->Value();
  if (colorGroup_->isChecked())
    settings.colour = std::array<int32_t, 4>{color_[0]->Value(), color_[1]->Value(), color_[2]->Value(),
                                             color_[3]->Value()};
  return settings;
}

void TFormEDAnimationManyCell::done(int result) {
  if (result == QDialog::Accepted) {
    TAnimationToolMemory::CellBatch& last = Memory().cellBatch;
    // Every dial value is remembered, even for unchecked groups, so re-checking a group brings
    // back its last number. The pattern is kept 1-based, as the dial shows it.
    last.frames = Settings().frames;
    for (size_t i = 0; i < cells_.size(); ++i) last.cells[i] = cells_[i]->isChecked();
    last.usePattern = patternGroup_->isChecked();
    last.useZoom = zoomGroup_->isChecked();
    last.useTransparency = transparencyGroup_->isChecked();
    last.useColour = colorGroup_->isChecked();
    last.pattern = pattern_->Value();
    last.zoom = zoom_->Value();
    last.transparency = transparency_->Value();
    for (size_t i = 0; i < color_.size(); ++i) last.colour[i] = color_[i]->Value();
  }
  TFormLcfBase::done(result);
}

bool RunAnimationCellBatch(TLcfAnimationItem& animation, QWidget* parent) {
  TFormEDAnimationManyCell dialog(animation.FrameCount(), parent);
  if (!Confirmed(dialog)) return false;
  const CellBatchSettings settings = dialog.Settings();
  // The batch runs on a copy that replaces the animation only when ApplyCellBatch reports a
  // change. The function still returns true for any accepted dialog.
  ApplyToCopy(animation, [&](TLcfAnimationItem& work) { return work.ApplyCellBatch(settings); });
  return true;
}

// ---- copy/clear -------------------------------------------------------------------

TFormEDAnimationFrameTool::TFormEDAnimationFrameTool(int frameCount, QWidget* owner)
    : TFormLcfBase(owner), frameCount_(std::max(frameCount, 1)) {
  setObjectName(QStringLiteral("FormEDAnimationFrameTool"));
  setWindowTitle(QStringLiteral("Copy/Clear Cells"));
  const TAnimationToolMemory::FrameTool& last = Memory().frameTool;
  fromFrame_ = NamedDial("DialEditFrameFrom", 1, frameCount_, 1, this);
  toFrame_ = NamedDial("DialEditFrameTo", 1, frameCount_, 1, this);
  // The copy target ranges over the same frames as the source dials.
  target_ = NamedDial("DialEditTarget", 1, frameCount_, 1, this);
  fromFrame_->SetValue(last.fromFrame);
  toFrame_->SetValue(last.toFrame);
  target_->SetValue(last.target);
  copy_ = new QRadioButton(QStringLiteral("&Copy"), this);
  copy_->setObjectName(QStringLiteral("RadioButtonCopy"));
  clear_ = new QRadioButton(QStringLiteral("C&lear"), this);
  clear_->setObjectName(QStringLiteral("RadioButtonClear"));
  (last.clear ? clear_ : copy_)->setChecked(true);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionRow = new QHBoxLayout(options);
  optionRow->addWidget(copy_);
  optionRow->addWidget(clear_);
  optionRow->addStretch(1);
  auto* targetRow = new QHBoxLayout;
  auto* targetLabel = new QLabel(QStringLiteral("Copy to"), this);
  targetLabel->setBuddy(target_);
  targetRow->addWidget(targetLabel);
  targetRow->addWidget(target_);
  targetRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RangeGroup(QStringLiteral("Frame #"), fromFrame_, toFrame_, this));
  layout->addWidget(options);
  layout->addLayout(targetRow);
  connect(AddOkCancelRow(this, layout), &QPushButton::clicked, this, &QDialog::accept);

  // The target and its label are enabled only in copy mode, because clearing has no target.
  auto updateTarget = [this, targetLabel] {
    target_->setEnabled(copy_->isChecked());
    targetLabel->setEnabled(copy_->isChecked());
  };
  connect(copy_, &QRadioButton::toggled, this, updateTarget);
  // Called once so the widgets match the remembered copy or clear choice before the first toggle.
  updateTarget();
}

FrameToolChoice TFormEDAnimationFrameTool::Choice() const {
  return {fromFrame_->Value(), toFrame_->Value(), target_->Value(), clear_->isChecked()};
}

void TFormEDAnimationFrameTool::done(int result) {
  if (result == QDialog::Accepted) {
    const FrameToolChoice choice = Choice();
    // The target is remembered as it stands; only "to" becomes kLastFrame at the last frame.
    Memory().frameTool = {choice.fromFrame, RememberedTo(choice.toFrame, frameCount_), choice.target,
                          choice.clear};
  }
  TFormLcfBase::done(result);
}

bool RunAnimationFrameTool(TLcfAnimationItem& animation, QWidget* parent) {
  TFormEDAnimationFrameTool dialog(animation.FrameCount(), parent);
  if (!Confirmed(dialog)) return false;
  const FrameToolChoice choice = dialog.Choice();
  ApplyToCopy(animation, [&](TLcfAnimationItem& work) {
    // The radio choice picks clearing or copying, and their boolean result decides whether the
    // copy replaces the animation.
    return choice.clear ? work.ClearFrames(choice.fromFrame, choice.toFrame)
                        : work.CopyFrames(choice.fromFrame, choice.toFrame, choice.target);
  });
  return true;
}

}  // namespace tessaly
