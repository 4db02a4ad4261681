#include "editor/dbedit/SelBattle.h"

namespace tessaly {

// Placeholder until the picker is built: reports Cancel.
bool RunSelBattle(TDataBaseContext&, AnimationGraphicChoice&, QWidget*) {
  return false;
}

}  // namespace tessaly
