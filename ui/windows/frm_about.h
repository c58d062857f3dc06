#pragma once

#include <QDialog>

class QKeyEvent;
class QWidget;

namespace huewright {

// Opens a new About window modally over the owner, centred on the screen,
// and returns once it has been closed and destroyed.
void ShowAboutWindow(QWidget* owner);

// The About window, frmAbout. Constructing it is its load: the controls are
// created from its table in their fixed order, each with its row's name as
// objectName, and the window centres itself, all before it is first shown. It keeps no state;
// ShowAboutWindow makes a new one each time.
class FrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* owner = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace huewright
