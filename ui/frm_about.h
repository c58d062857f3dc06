#pragma once

#include <QDialog>

class QWidget;

namespace huewright {

// Opens a new About window modally over the owner, centred on the screen,
// and returns once it has been closed and destroyed.
void ShowAboutWindow(QWidget* owner);

}  // namespace huewright
