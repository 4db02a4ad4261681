// The animation picker: the battle animations as "%.4d:%s" lines beside a
// preview that plays the selected one in a loop over the preview target of the
// system record.
#pragma once

#include <vector>

#include "editor/app/FormLcfBase.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/PageBinding.h"

class QListWidget;

namespace tessaly {

class TAnimationPreview;

class TFormSelAnimation : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormSelAnimation(TDataBaseContext& context, int32_t id, QWidget* owner);

  // The ID of the selected line; the opening ID while no line is selected.
  int32_t Choice() const;
  TAnimationPreview* Preview() const { return preview_; }

 private:
  void FillList();
  void ShowPreview();

  TDataBaseContext& context_;
  int32_t initial_;
  std::vector<int32_t> ids_;  // the ID of every line
  QListWidget* list_;
  TAnimationPreview* preview_;
};

// Shows the picker modally; true and `id` updated on OK.
bool RunSelAnimation(TDataBaseContext& context, int32_t& id, QWidget* owner);

// The dash box row's picker of a battle animation ID: the box shows
// "%.4d:%s", or the ID and "?" for one beyond the list.
IdPicker AnimationPicker(TDataBaseContext& context);

}  // namespace tessaly
