// Resizable dialogs: a form named in the plug-in's table of resizable forms
// gets a size grip, cannot become smaller than designed, and its controls
// follow the window's size around the form's central control.
#pragma once

class QWidget;

namespace tessaly {

// Call once a form's controls exist (before it is first shown). Returns false,
// changing nothing, for a form not in the table or without its central control.
// A form with a Qt layout is grown by its layout; the controls of a form
// placed by coordinates are moved and stretched by the plug-in's layout rules.
bool MakeResizable(QWidget* form);

}  // namespace tessaly
