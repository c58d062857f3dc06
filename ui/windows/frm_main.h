#pragma once

// frmMain, the program's one working window. It owns the ColourSet and is its
// AttributeDisplay: the colour core decides everything, and the window only
// turns the core's calls into label captions, box texts and preview colours.
// The core reaches the five lists through NamedColourCombo and the clipboard
// through SystemClipboard; F1 goes to a F1Help, which tests replace. The
// only events handled are the focus leaving a box or list (FocusLeaveFilter),
// the clicks of the three buttons and the About item; nothing the program
// writes into a control runs any handling, since no control's change signals
// are connected. Each preview label's tooltip gives the contrast of its
// colours, worked out by the core; what screen readers are told of the
// controls is accessible_interfaces.h's.
//
// A plain QWidget rather than a QMainWindow or QDialog: its layout keeps the
// menu bar in a strip of its own above the client area, so the client area
// lies below the menu bar with nothing to compute, without the main window's
// dock and toolbar machinery; and it brings none of a dialog's Escape-closes
// and Enter handling, which the window does itself so that Enter in an
// editable list reaches the default button too.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/attribute_display.h"
#include "core/body_attribute.h"
#include "core/colour_set.h"
#include "f1_help.h"
#include "focus_leave_filter.h"
#include "main_window_layout.h"
#include "system_clipboard.h"

class QAction;
class QEvent;
class QMenuBar;

namespace huewright {

class FrmMain : public QWidget, public AttributeDisplay {
    Q_OBJECT

public:
    // Constructing the window is its load: the controls are built and the
    // start-up has run before it is first shown. F1 opens the help file where
    // there is one, and the program's own help window otherwise.
    FrmMain();
    explicit FrmMain(std::unique_ptr<F1Help> help);
    ~FrmMain() override;

    QMenuBar* menuBar() const { return bar; }
    // The area below the menu bar that holds every control.
    QWidget* clientArea() const { return client; }

    void ShowAttributeCode(BodyAttribute attribute, std::string_view code) override;
    void ShowComponentText(BodyAttribute attribute, ColourComponent component,
                           std::string_view text) override;
    void PaintPreview(BodyAttribute attribute, std::int32_t packedColour) override;

protected:
    // Enter in a box or list activates the default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireControls(QAction& aboutItem);
    void StartUp();

    void LeaveBox(BodyAttribute attribute, ColourComponent component);
    void LeaveList(BodyAttribute attribute);
    void ActivateButton(void (FrmMain::*action)());
    void CopyCode();
    void ResetDefaults();
    void Quit();
    void OpenHelp();
    void ShowContrast(BodyAttribute painted);

    QMenuBar* bar = nullptr;
    QWidget* client = nullptr;
    MainWindowControls controls;
    std::unique_ptr<F1Help> help;
    SystemClipboard clipboard;
    ColourSet colours{*this};
    // Last, so that it is gone before the controls it watches are destroyed
    // and lose the focus.
    FocusLeaveFilter focusLeave;
};

}  // namespace huewright
