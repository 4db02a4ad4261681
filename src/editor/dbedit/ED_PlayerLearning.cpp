/*
 * Dialog that edits one learned-skill entry: a level and a skill chosen from those not already
 * used by other entries. offered_ is built once from the catalog, and list row i always stands for
 * offered_[i], which is how Skill maps the selection back to an ID. The dialog opens with the
 * level and skill kept in the shared TDataBaseMemory, SetEntry can replace them with an existing
 * entry, and done writes the final choice back to that memory.
 */
#include "editor/dbedit/ED_PlayerLearning.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "editor/dbedit/DialEdit.h"

namespace tessaly {

std::vector<int32_t> OfferedSkills(const TCatalog& skills, const std::set<int32_t>& usedElsewhere) {
  std::vector<int32_t> offered;
  for (int i = 0; i < skills.Count(); ++i) {
    int32_t id = skills.ItemAt(i)->Id();
    if (!usedElsewhere.contains(id)) offered.push_back(id);
  }
  return offered;
}

int OfferedSkillLine(const std::vector<int32_t>& offered, int32_t skillId) {
  if (offered.empty()) return -1;
  for (size_t line = 0; line < offered.size(); ++line) {
    if (offered[line] >= skillId) return static_cast<int>(line);
  }
  return 0;
}

TFormEDPlayerLearning::TFormEDPlayerLearning(const TCatalog& skills, CodePage codePage,
                                             const std::set<int32_t>& usedElsewhere, QWidget* owner)
    : TFormLcfBase(owner), offered_(OfferedSkills(skills, usedElsewhere)) {
  setObjectName(QStringLiteral("FormEDPlayerLearning"));
  setWindowTitle(QStringLiteral("Skills"));
  level_ = new TDialEdit(this);
  level_->setObjectName(QStringLiteral("DialEdit1"));
  level_->SetRange(1, 99);
  skillList_ = new QListWidget(this);
  skillList_->setObjectName(QStringLiteral("ListBox1"));
  for (int32_t id : offered_) skillList_->addItem(ProjectText(skills.FindById(id)->name, codePage));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBoxWith(QStringLiteral("Level"), level_));
  layout->addWidget(GroupBoxWith(QStringLiteral("Skill"), skillList_), 1);
  QPushButton* ok = AddOkCancelRow(this, layout);
  // With nothing offered no line can be chosen and Skill() would return 0, so OK stays disabled.
  ok->setEnabled(!offered_.empty());
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(skillList_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  const TDataBaseMemory& memory = TDataBaseMemory::Shared();
  SetEntry(memory.learningLevel, memory.learningSkill);
  resize(240, 320);
}

void TFormEDPlayerLearning::SetEntry(int level, int32_t skillId) {
  level_->SetValue(level);
  skillList_->setCurrentRow(OfferedSkillLine(offered_, skillId));
}

int TFormEDPlayerLearning::Level() const {
  return level_->Value();
}

int32_t TFormEDPlayerLearning::Skill() const {
  int line = skillList_->currentRow();
  // No selection (row -1) yields 0, which done treats as nothing to remember.
  return line >= 0 ? offered_[static_cast<size_t>(line)] : 0;
}

// Runs for OK, double-click and cancel alike. The level is always stored, but the skill only when
// one is selected, so the remembered skill survives a close with no selection.
void TFormEDPlayerLearning::done(int result) {
  TDataBaseMemory& memory = TDataBaseMemory::Shared();
  memory.learningLevel = Level();
  if (Skill() > 0) memory.learningSkill = Skill();
  TFormLcfBase::done(result);
}

}  // namespace tessaly
