// The editor's own pictures, painted at start-up: toolbar pictures (TDataModule1
// keeps them with their disabled forms), the project icon, the program icon and
// the splash picture.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tessaly {

// The 16 × 16 picture of a main-window action ("Action_ProjectNew"…), with a
// greyed disabled form; a null icon for an action without one.
QIcon ActionPicture(const QString& actionName);
QIcon ProjectIcon();
QIcon ProgramIcon();
// The program icon at any size, drawn without a running application (the
// build draws the desktop icons with it).
QImage ProgramIconImage(int size);
// 512 × 256.
QPixmap SplashPicture();

}  // namespace tessaly
