#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {

// Each built dialog adds its row here.
void RegisterBuiltCommandDialogs(CommandDialogRegistry&) {}

}  // namespace tessaly
