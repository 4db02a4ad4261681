/*
 * Opens the map viewer's place dialog on the incoming map and cell, and writes the chosen cell
 * (and map) back only when the dialog is accepted.
 */
#include "editor/evcmd/EvCmdPositionPicker.h"

#include "core/maps/LD_MapTree.h"
#include "editor/app/HelperUtils.h"
#include "editor/mapedit/MapPosSetter.h"

namespace tessaly {

bool PickPositionOnMap(QWidget* owner, const EvCmdContext& context, TRuntimeData& data, int32_t& mapId,
                       int32_t& x, int32_t& y) {
  // Without a map tree there is nothing to pick from, so the outputs stay as they came in.
  if (context.mapTree == nullptr) return false;
  const bool currentMap = mapId < 0;
  TFormMapSetPlace::Params params{*context.mapTree, context.map, data, context.database};
  params.mapId = currentMap ? context.mapTree->activeId : mapId;
  params.x = x;
  params.y = y;
  TFormMapSetPlace form(owner, params);
  // A negative mapId asks for a cell of the tree's active map, so the tree is locked and mapId is
  // left negative on return.
  if (currentMap) form.SetTreeEnabled(false);
  CenterOverOwner(&form);
  if (form.exec() != QDialog::Accepted) return false;
  if (!currentMap) mapId = form.MapId();
  x = form.X();
  y = form.Y();
  return true;
}

}  // namespace tessaly
