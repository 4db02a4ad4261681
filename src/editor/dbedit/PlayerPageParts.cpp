/*
 * Builds the parts that the actor and class pages share. The parameter and experience graphs draw
 * their values into a fresh QImage on each paint and emit Open on a double click, Enter or Space,
 * so that the page can run EditParameterCurves or EditExperienceCurve, which write into the record
 * only on OK. TLearnedSkillList edits the learned skills of the record given to ShowRecord in
 * place, keeps a blank last line for appending, and calls `changed` after each edit or delete.
 * TRankLists and TSkillRankColumn lay out the state and element mark lists, which report clicks
 * through Marked with 1-based IDs, while PrepareRanks grows the record's rank arrays to the
 * database's counts.
 */
#include "editor/dbedit/PlayerPageParts.h"

#include <QLabel>

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <set>

#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/ED_PlayerExp.h"
#include "editor/dbedit/ED_PlayerLearning.h"
#include "editor/dbedit/ED_PlayerParameter.h"

namespace tessaly {

// One row per parameter, in parameter-index order: caption, min, max, page divisor, dialog
// divisor, colour. The function-local static is built once, on the first call. With the page
// divisor, Maximum HP 3000 ÷ 120 gives a bar 25 pixels tall, and 9999 ÷ 120 = 83 is capped at the
// graph's height of 54.
const std::array<ParameterInfo, kParameterCount>& ParameterTable() {
  static const std::array<ParameterInfo, kParameterCount> table = {{
      {"Maximum HP", 1, 9999, 120, 40, qRgb(255, 85, 51)},
      {"Maximum MP", 0, 999, 12, 4, qRgb(238, 85, 255)},
      {"Attack", 1, 999, 12, 4, qRgb(255, 204, 17)},
      {"Defense", 1, 999, 12, 4, qRgb(17, 221, 51)},
      {"Mind", 1, 999, 12, 4, qRgb(85, 119, 255)},
      {"Agility", 1, 999, 12, 4, qRgb(17, 221, 255)},
  }};
  return table;
}

TParameterGraph::TParameterGraph(int parameter, QWidget* parent) : QWidget(parent), parameter_(parameter) {
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::ClickFocus);
}

void TParameterGraph::SetCurve(std::span<const uint16_t> values, const QString& caption) {
  // Copies no more than kMaxLevel values. Entries past the end of a shorter span keep their
  // earlier values.
  std::copy_n(values.begin(), std::min<size_t>(values.size(), kMaxLevel), values_.begin());
  caption_ = caption;
  update();
}

QImage TParameterGraph::Render() const {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  const ParameterInfo& info = ParameterTable()[static_cast<size_t>(parameter_)];
  for (int level = 1; level <= kMaxLevel; ++level) {
    // Level L is the one-pixel column x = L - 1, filled upward from the bottom. Its height is
    // value ÷ page divisor in integer division, capped at kHeight. For example, Attack 48 ÷ 12
    // fills 4 pixels, rows 50 to 53.
    const int height = std::min(kHeight, values_[static_cast<size_t>(level - 1)] / info.pageDivisor);
    for (int y = kHeight - height; y < kHeight; ++y) image.setPixel(level - 1, y, info.colour);
  }
  QPainter painter(&image);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // The caption is drawn after the bars so that it stays readable on top of them.
  painter.drawText(QRect(2, 2, kWidth - 2, 12), Qt::AlignLeft | Qt::AlignTop, caption_);
  return image;
}

void TParameterGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render());
  // The dotted focus frame is inset by one pixel so that its right and bottom edges fall inside
  // the widget.
  if (hasFocus()) {
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TParameterGraph::mousePressEvent(QMouseEvent*) {
  // Taking focus on a single click shows the frame and lets the keys below reach this widget.
  setFocus(Qt::MouseFocusReason);
}

void TParameterGraph::mouseDoubleClickEvent(QMouseEvent*) {
  emit Open(parameter_);
}

void TParameterGraph::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit Open(parameter_);
    return;
  }
  // Any other key goes to QWidget's handler, which ignores it and lets it pass to the parent.
  QWidget::keyPressEvent(event);
}

// Bars are scaled so that kExperienceOffScale would reach h - 1 pixels, and the product is taken
// in 64 bits so that (h - 1) × exp cannot overflow. With h = 60, an experience of half the
// off-scale value gives 59 ÷ 2 = 29 pixels. An off-scale level gets the full height h, one pixel
// taller than any bar on the scale, and a darker colour.
QImage RenderExperienceGraph(QSize size, int32_t basic, int32_t extra, int32_t acceleration, int barWidth,
                             int barStep) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  const int h = size.height();
  for (int level = 1; level <= kMaxLevel; ++level) {
    const int32_t exp = ExperienceForLevel(level, basic, extra, acceleration);
    const bool offScale = exp >= kExperienceOffScale;
    const int barHeight = offScale ? h : static_cast<int>(int64_t{h - 1} * exp / kExperienceOffScale);
    painter.fillRect((level - 1) * barStep, h - barHeight, barWidth, barHeight,
                     offScale ? QColor(136, 0, 68) : QColor(255, 68, 136));
  }
  return image;
}

TExperienceGraph::TExperienceGraph(QWidget* parent) : QWidget(parent) {
  // Two pixels per level, which matches the bar width and step of 2 passed in paintEvent.
  setFixedSize(2 * kMaxLevel, 60);
  setFocusPolicy(Qt::ClickFocus);
}

void TExperienceGraph::SetValues(int32_t basic, int32_t extra, int32_t acceleration) {
  basic_ = basic;
  extra_ = extra;
  acceleration_ = acceleration;
  update();
}

void TExperienceGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, RenderExperienceGraph(size(), basic_, extra_, acceleration_, 2, 2));
  if (hasFocus()) {
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TExperienceGraph::mousePressEvent(QMouseEvent*) {
  setFocus(Qt::MouseFocusReason);
}

void TExperienceGraph::mouseDoubleClickEvent(QMouseEvent*) {
  emit Open();
}

void TExperienceGraph::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit Open();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Row i of the combo is catalog item i, or i + 1 when "(None)" leads. The lines are built first
// and added in one call.
void FillNameCombo(QComboBox* combo, const TCatalog& catalog, CodePage codePage, bool withNone) {
  QStringList lines;
  lines.reserve(catalog.Count() + 1);
  if (withNone) lines.append(QStringLiteral("(None)"));
  for (int i = 0; i < catalog.Count(); ++i) lines.append(ProjectText(catalog.ItemAt(i)->name, codePage));
  combo->clear();
  combo->addItems(lines);
}

void LimitComboWidth(QComboBox* combo) {
  // Sizing to the contents would measure every one of thousands of lines.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The combo keeps room for at least 12 characters.
  combo->setMinimumContentsLength(12);
}

void AddHelpButton(QWidget* dialog, QBoxLayout* layout, int topic) {
  // Goes ahead only when the layout's last item is a nested box layout, taken to be the button
  // row. Otherwise no button is added.
  QLayoutItem* last = layout->itemAt(layout->count() - 1);
  auto* row = last ? qobject_cast<QBoxLayout*>(last->layout()) : nullptr;
  if (!row) return;
  auto* help = new QPushButton(QStringLiteral("&Help"), dialog);
  help->setObjectName(QStringLiteral("ButtonHelp"));
  // The enabled state is read once, at creation. The click handler checks showHelp again before
  // calling it.
  help->setEnabled(static_cast<bool>(PickerServices::Shared().showHelp));
  QObject::connect(help, &QPushButton::clicked, dialog, [dialog, topic] {
    if (PickerServices::Shared().showHelp) PickerServices::Shared().showHelp(dialog, topic);
  });
  row->addWidget(help);
}

QString ExperienceSummary(const TLcfPlayerBaseItem& record) {
  return QString::asprintf("Basic=%d; Extra=%d; Acceleration=%d", record.experienceBase,
                           record.experienceExtra, record.experienceAcceleration);
}

QString LearnedSkillLine(int level, const TCatalog& skills, int32_t skillId, CodePage codePage) {
  // A skill ID that the catalog does not have shows as "?".
  const TCatalogItem* skill = skills.FindById(skillId);
  return QString::asprintf("L%2d ", level) +
         (skill ? ProjectText(skill->name, codePage) : QStringLiteral("?"));
}

TLearnedSkillList::TLearnedSkillList(TDataBaseContext& context, QWidget* parent)
    : QTreeWidget(parent), context_(context) {
  setObjectName(QStringLiteral("ListView1"));
  setHeaderLabels({QStringLiteral("Level"), QStringLiteral("Skill")});
  setRootIsDecorated(false);
  setMinimumWidth(170);
  header()->resizeSection(0, 48);
  edit_ = new QAction(QStringLiteral("&Edit..."), this);
  edit_->setObjectName(QStringLiteral("Menu_SkillEdit"));
  delete_ = new QAction(QStringLiteral("&Delete"), this);
  delete_->setObjectName(QStringLiteral("Menu_SkillDelete"));
  delete_->setShortcut(QKeySequence::Delete);
  // The Delete shortcut fires only while the list itself has focus. Both actions also make up its
  // context menu.
  delete_->setShortcutContext(Qt::WidgetShortcut);
  addActions({edit_, delete_});
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(edit_, &QAction::triggered, this, &TLearnedSkillList::EditSelected);
  connect(delete_, &QAction::triggered, this, &TLearnedSkillList::DeleteSelected);
  connect(this, &QTreeWidget::itemDoubleClicked, this, &TLearnedSkillList::EditSelected);
  connect(this, &QTreeWidget::currentItemChanged, this, &TLearnedSkillList::UpdateActions);
}

// Keeps the pointer without owning it, and edits go straight into that record. A null record
// leaves the list empty. The first line is selected, which is the blank line when there are no
// entries.
void TLearnedSkillList::ShowRecord(TLcfPlayerBaseItem* record) {
  record_ = record;
  Fill();
  if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

// Row i is entry i in catalog order, and the blank row comes last at index Count. EditSelected and
// DeleteSelected rely on this to map rows to entries.
void TLearnedSkillList::Fill() {
  clear();
  if (!record_) return;
  const TCatalog& entries = record_->LearnedSkills();
  for (int i = 0; i < entries.Count(); ++i) {
    const TLcfLearningItem* entry = record_->LearnedSkillAt(i);
    const TCatalogItem* skill = context_.database.skills.FindById(entry->skill);
    addTopLevelItem(
        new QTreeWidgetItem({QString::asprintf("L%2d", entry->level),
                             skill ? ProjectText(skill->name, context_.codePage) : QStringLiteral("?")}));
  }
  addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString()}));
  UpdateActions();
}

void TLearnedSkillList::UpdateActions() {
  // Edit stays enabled on any line while there are fewer than kMaxEntries entries. At the limit it
  // is enabled only on an existing entry. Delete is enabled only on an entry.
  const int line = currentIndex().row();
  const bool onEntry = record_ && line >= 0 && line < record_->LearnedSkills().Count();
  edit_->setEnabled(onEntry || (record_ && record_->LearnedSkills().Count() < kMaxEntries));
  delete_->setEnabled(onEntry);
}

void TLearnedSkillList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    EditSelected();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void TLearnedSkillList::EditSelected() {
  // Going through the action's enabled state applies the same entry limit to Enter and double
  // click.
  if (!record_ || !edit_->isEnabled()) return;
  TCatalog& entries = record_->LearnedSkills();
  const int line = currentIndex().row();
  // On the blank line, entry stays null and a new entry is appended only after OK, so Cancel
  // leaves the catalog unchanged.
  TLcfLearningItem* entry = line >= 0 && line < entries.Count() ? record_->LearnedSkillAt(line) : nullptr;
  // Holds the skill IDs of every entry except the one being edited, and passes them to the dialog.
  std::set<int32_t> usedElsewhere;
  for (int i = 0; i < entries.Count(); ++i) {
    if (i != line) usedElsewhere.insert(record_->LearnedSkillAt(i)->skill);
  }
  TFormEDPlayerLearning dialog(context_.database.skills, context_.codePage, usedElsewhere, window());
  if (entry) dialog.SetEntry(entry->level, entry->skill);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!entry) entry = static_cast<TLcfLearningItem*>(&entries.Append());
  entry->level = dialog.Level();
  entry->skill = dialog.Skill();
  // The values are kept because, after sorting, the edited entry is found again by its level and
  // skill, not by its old line.
  const int32_t level = entry->level;
  const int32_t skill = entry->skill;
  record_->SortLearnedSkills();
  Fill();
  for (int i = 0; i < entries.Count(); ++i) {
    const TLcfLearningItem* sorted = record_->LearnedSkillAt(i);
    if (sorted->level == level && sorted->skill == skill) {
      setCurrentItem(topLevelItem(i));
      // Selects the first entry with that level and skill, and scrolls so that the line below it
      // is visible too.
      if (QTreeWidgetItem* next = topLevelItem(i + 1)) scrollToItem(next);
      break;
    }
  }
  // The callback is optional and is called only when it is set.
  if (changed) changed();
}

void TLearnedSkillList::DeleteSelected() {
  if (!record_ || !delete_->isEnabled()) return;
  const int line = currentIndex().row();
  TCatalog& entries = record_->LearnedSkills();
  if (line < 0 || line >= entries.Count()) return;
  entries.Remove(entries.ItemAt(line)->Id());
  record_->SortLearnedSkills();  // renumbers the rest
  Fill();
  // The same row index stays selected, clamped to the last row. For example, deleting row 2 of
  // three entries selects row 2, which is now the blank line.
  setCurrentItem(topLevelItem(std::min(line, topLevelItemCount() - 1)));
  if (changed) changed();
}

// Only grows the arrays to the database's state and element counts and never shrinks them, so
// existing ranks are kept.
void PrepareRanks(TLcfPlayerBaseItem& record, const TLcfDataBase& database) {
  if (record.conditionRanks.size() < static_cast<size_t>(database.states.Count())) {
    record.ResizeConditionRanks(database.states.Count());
  }
  if (record.attributeRanks.size() < static_cast<size_t>(database.attributes.Count())) {
    record.ResizeAttributeRanks(database.attributes.Count());
  }
}

// Line i shows catalog item i. TRankLists reports that line as ID i + 1.
void FillMarkList(TMarkListBox* list, const TCatalog& names, CodePage codePage) {
  QStringList lines;
  lines.reserve(names.Count());
  for (int i = 0; i < names.Count(); ++i) lines.append(ProjectText(names.ItemAt(i)->name, codePage));
  list->SetLines(lines);
}

// On Cancel the record is left untouched. The return value tells the caller whether anything was
// written.
bool EditExperienceCurve(QWidget* owner, TLcfPlayerBaseItem& record) {
  TFormEDPlayerExp dialog(owner);
  dialog.SetValues(record.experienceBase, record.experienceExtra, record.experienceAcceleration);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  record.experienceBase = dialog.Basic();
  record.experienceExtra = dialog.Extra();
  record.experienceAcceleration = dialog.Acceleration();
  return true;
}

bool EditParameterCurves(QWidget* owner, TLcfPlayerBaseItem& record, int parameter) {
  TFormEDPlayerParameter dialog(owner);
  // The whole set of curves is replaced on OK. `parameter` only chooses which curve the dialog
  // opens on.
  dialog.SetCurves(record.parameterCurves);
  dialog.SelectParameter(parameter);
  CenterOverOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  record.parameterCurves = dialog.Curves();
  return true;
}

TRankLists::TRankLists(QWidget* body, QBoxLayout* column, const TDataBaseContext& context,
                       const QString& elementCaption, Marked marked) {
  states_ = new TMarkListBox(body);
  states_->setObjectName(QStringLiteral("MarkListBox1"));
  elements_ = new TMarkListBox(body);
  elements_->setObjectName(QStringLiteral("MarkListBox2"));
  FillMarkList(states_, context.database.states, context.codePage);
  FillMarkList(elements_, context.database.attributes, context.codePage);
  column->addWidget(new QLabel(QStringLiteral("State Rate"), body));
  column->addWidget(states_, 1);
  column->addWidget(new QLabel(elementCaption, body));
  column->addWidget(elements_, 1);
  // Each list gets its own lambda that remembers which list it is. It reports line + 1 as the ID
  // and the mark read back from the list after the click.
  for (TMarkListBox* list : {states_, elements_}) {
    const bool state = list == states_;
    QObject::connect(list, &TMarkListBox::ClickMark, list, [list, state, marked](int line) {
      marked(state, line + 1, static_cast<uint8_t>(list->Mark(line)));
    });
  }
}

QGroupBox* ParameterGraphGroup(QWidget* body, std::array<TParameterGraph*, kParameterCount>& graphs,
                               const std::function<void(int parameter)>& open) {
  auto* curves = new QGroupBox(QStringLiteral("Parameters"), body);
  auto* curveGrid = new QGridLayout(curves);
  // The graphs are laid out two per row at (p ÷ 2, p mod 2), so parameters 4 and 5 share the third
  // row. Object names are 1-based, and the caller's array is filled for later SetCurve calls.
  for (int p = 0; p < kParameterCount; ++p) {
    graphs[p] = new TParameterGraph(p, curves);
    graphs[p]->setObjectName(QStringLiteral("Parameter%1").arg(p + 1));
    graphs[p]->setToolTip(QString::fromLatin1(ParameterTable()[p].caption));
    curveGrid->addWidget(graphs[p], p / 2, p % 2);
    QObject::connect(graphs[p], &TParameterGraph::Open, curves, open);
  }
  return curves;
}

// `layout` is created without a parent, so the caller has to place it. The skills list gets
// stretch 2 against 1 for each rank list, and the rank lists are added below it.
TSkillRankColumn::TSkillRankColumn(QWidget* body, TDataBaseContext& context, const QString& elementCaption,
                                   std::function<void()> changed, TRankLists::Marked marked)
    : layout(new QVBoxLayout), skills(new TLearnedSkillList(context, body)) {
  skills->changed = std::move(changed);
  layout->addWidget(new QLabel(QStringLiteral("Skills"), body));
  layout->addWidget(skills, 2);
  ranks = std::make_unique<TRankLists>(body, layout, context, elementCaption, std::move(marked));
}

}  // namespace tessaly
