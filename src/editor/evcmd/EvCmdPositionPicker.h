// The map viewer's position picker as the command dialogs' position boxes use
// it: a map of the tree and a cell on it, or a cell of the current map.
#pragma once

#include <cstdint>

#include "editor/events/CommandDialogRegistry.h"

class QWidget;

namespace tessaly {

class TRuntimeData;

// mapId < 0 asks for a cell of the map the context is editing (the tree
// stays locked on it). True when the user chose; then mapId (when >= 0), x and
// y hold the choice.
bool PickPositionOnMap(QWidget* owner, const EvCmdContext& context, TRuntimeData& data, int32_t& mapId,
                       int32_t& x, int32_t& y);

}  // namespace tessaly
