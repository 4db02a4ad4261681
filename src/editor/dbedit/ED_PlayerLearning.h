// "Skills": edits one learned skill entry, a level and a skill that no other
// entry of the list uses.
#pragma once

#include <QListWidget>
#include <set>
#include <vector>

#include "core/storage/Catalog.h"
#include "core/text/CodePage.h"
#include "editor/app/FormLcfBase.h"

namespace tessaly {

class TDialEdit;

// The skills offered: every skill not in `usedElsewhere`, in catalog order.
std::vector<int32_t> OfferedSkills(const TCatalog& skills, const std::set<int32_t>& usedElsewhere);
// The line to select for `skillId`: the first offered skill with an ID at least
// that one, else the first line (-1 when nothing is offered).
int OfferedSkillLine(const std::vector<int32_t>& offered, int32_t skillId);

class TFormEDPlayerLearning : public TFormLcfBase {
  Q_OBJECT

 public:
  // Opens with the level and skill last used in this dialog.
  TFormEDPlayerLearning(const TCatalog& skills, CodePage codePage, const std::set<int32_t>& usedElsewhere,
                        QWidget* owner = nullptr);
  // An existing entry's values.
  void SetEntry(int level, int32_t skillId);
  int Level() const;
  int32_t Skill() const;

  void done(int result) override;

 private:
  std::vector<int32_t> offered_;
  TDialEdit* level_;
  QListWidget* skillList_;
};

}  // namespace tessaly
