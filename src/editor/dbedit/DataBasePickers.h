// Offers the switch and variable pickers to every dialog through PickerServices.
#pragma once

#include <functional>

#include "core/services/Prompter.h"
#include "core/text/CodePage.h"
#include "editor/app/PickerServices.h"

namespace tessaly {

// `codePage` is asked at each run (the open project's code page).
void InstallDatabasePickers(PickerServices& services, IPrompter& prompter,
                            std::function<CodePage()> codePage);

}  // namespace tessaly
