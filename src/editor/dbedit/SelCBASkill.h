// The weapon settings dialog: per actor, how a skill or weapon shows its
// battler: weapon sprite or animation type, movement, afterimage, attack
// count, ranged flight and the battler animation. It edits a copy that
// reaches the record only on OK.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <memory>

#include "core/database/LD_CBAData.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {

class TFormSelCBASkill : public QDialog {
  Q_OBJECT

 public:
  // `actorLine` is the actor shown first (list position; out of range shows the first).
  TFormSelCBASkill(TDataBaseContext& context, const TLcfCBAData& settings, int actorLine, QWidget* parent);
  ~TFormSelCBASkill() override;

  // The edited copy, one entry per actor at least.
  const TLcfCBAData& Settings() const { return settings_; }
  int ActorLine() const { return actors_->currentRow(); }
  const TFieldBinder& Binder() const { return *binder_; }

 private:
  TLcfCBADataItem* Current() const;
  void ActorClick();
  void FillEntryList();
  void Written(const FieldBinding& row);

  TDataBaseContext& context_;
  TLcfCBAData settings_;
  QListWidget* actors_;
  std::unique_ptr<TFieldBinder> binder_;
  bool loading_ = false;
};

// Shows the dialog on `settings`; on OK writes the copy back and the actor
// last shown into `actorLine`, and returns true.
bool RunSelCBASkill(TDataBaseContext& context, TLcfCBAData& settings, int32_t& actorLine, QWidget* parent);

}  // namespace tessaly
