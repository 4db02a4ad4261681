// The commands the plug-in adds to the map picker (codes 5001-5005: Open Load
// Menu, Exit Game, Toggle ATB Wait Mode, Toggle Fullscreen Mode, Open Video
// Options). Each is made without a dialog: choosing it gives its single line.
#pragma once

namespace tessaly {

class CommandDialogRegistry;

// Registers a runner for each of the five codes that makes its line at once.
void RegisterDirectCommands(CommandDialogRegistry& registry);

}  // namespace tessaly
