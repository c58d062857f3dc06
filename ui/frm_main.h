#pragma once

// frmMain, the program's one working window. It owns the ColourSet and is its
// AttributeDisplay: the colour core decides everything, and the window only
// turns the core's calls into label captions, box texts and preview colours.
// The core reaches the five lists through ComboBoxList and the clipboard
// through SystemClipboard; F1 goes to a HelpLayer, which tests replace. The
// only events handled are the focus leaving a box or list (FocusLeaveFilter),
// the clicks of the three buttons and the About item; nothing the program
// writes into a control runs any handling, since no control's change signals
// are connected. For screen readers each value label carries its code as its
// accessible description too, and each preview label's tooltip and
// description give the contrast of its colours, worked out by the core.
//
// A plain QWidget rather than a QMainWindow or QDialog: its layout keeps the
// menu bar in a strip of its own above the client area, so the client area
// lies below the menu bar with nothing to compute, without the main window's
// dock and toolbar machinery; and it brings none of a dialog's Escape-closes
// and Enter handling, which the window does itself so that Enter in an
// editable list reaches the default button too.

#include <QHash>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/attribute_display.h"
#include "core/body_attribute.h"
#include "core/colour_set.h"
#include "focus_leave_filter.h"
#include "help_layer.h"
#include "system_clipboard.h"

class QAction;
class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace huewright {

class FrmMain : public QWidget, public AttributeDisplay {
    Q_OBJECT

public:
    // Constructing the window is its load: the controls are built and the
    // start-up has run before it is first shown.
    FrmMain();
    explicit FrmMain(std::unique_ptr<HelpLayer> help);
    ~FrmMain() override;

    QMenuBar* menuBar() const { return bar; }
    // The area below the menu bar that holds every control.
    QWidget* clientArea() const { return client; }

    void ShowAttributeCode(BodyAttribute attribute, std::string_view code) override;
    void ShowComponentText(BodyAttribute attribute, ColourComponent component,
                           std::string_view text) override;
    void PaintPreview(BodyAttribute attribute, std::int32_t packedColour) override;

    // The controls, in creation order.
    QGroupBox* Frame1;
    QComboBox* NSVLINKCOLORSCombo;
    QComboBox* NSALINKCOLORSCombo;
    QComboBox* NSLINKCOLORSCombo;
    QComboBox* NSTEXTCOLORSCombo;
    QComboBox* NSCOLORSCombo;
    QGroupBox* frameATT;
    QLabel* lblVLINK1;
    QLabel* lblALINK1;
    QLabel* lblLINK1;
    QLabel* lblTEXT1;
    QLabel* lblBGCOLOR1;
    QLabel* lblBGCOLOR;
    QLabel* lblTEXT;
    QLabel* lblLINK;
    QLabel* lblALINK;
    QLabel* lblVLINK;
    QPushButton* cmdDefault;
    QPushButton* cmdCopy;
    QGroupBox* frameBlue;
    QLineEdit* txtVLINKBlue;
    QLineEdit* txtALINKBlue;
    QLineEdit* txtLINKBlue;
    QLineEdit* txtTEXTBlue;
    QLineEdit* txtBGBlue;
    QGroupBox* frameGreen;
    QLineEdit* txtVLINKGreen;
    QLineEdit* txtALINKGreen;
    QLineEdit* txtLINKGreen;
    QLineEdit* txtTEXTGreen;
    QLineEdit* txtBGGreen;
    QGroupBox* frameRed;
    QLineEdit* txtVLINKRed;
    QLineEdit* txtALINKRed;
    QLineEdit* txtLINKRed;
    QLineEdit* txtTEXTRed;
    QLineEdit* txtBGRed;
    QPushButton* cmdQuit;
    QLabel* lblExampleText7;
    QLabel* lblExampleText6;
    QLabel* lblExampleVlink;
    QLabel* lblExampleAlink;
    QLabel* lblExampleText5;
    QLabel* lblExampleText4;
    QLabel* lblExampleText3;
    QLabel* lblExampleLink;
    QLabel* lblExampleText2;
    QLabel* lblExampleText;
    QWidget* Line4;
    QWidget* Line3;
    QWidget* Line2;
    QWidget* Line1;
    QAction* mnuAbout;

protected:
    // Enter in a box or list activates the default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* bar = nullptr;
    QWidget* client = nullptr;
    struct AttributeControls {
        std::array<QLineEdit*, 3> boxes;  // red, green, blue
        QComboBox* list;
        QLabel* valueLabel;
    };

    void BindControls(const QWidget& client);
    void WireControls();
    void StartUp();

    void LeaveBox(BodyAttribute attribute, ColourComponent component);
    void LeaveList(BodyAttribute attribute);
    void ActivateButton(void (FrmMain::*action)());
    void CopyCode();
    void ResetDefaults();
    void Quit();
    void OpenHelp();
    void ShowContrast(BodyAttribute painted);
    QLabel& LinkLabel(BodyAttribute attribute) const;

    const AttributeControls& Controls(BodyAttribute attribute) const {
        return attributeControls[Index(attribute)];
    }

    std::unique_ptr<HelpLayer> help;
    SystemClipboard clipboard;
    ColourSet colours{*this};
    std::array<AttributeControls, 5> attributeControls{};
    std::array<QLabel*, 10> previewLabels{};  // the order BGCOLOR paints them in
    std::array<QLabel*, 7> plainTextLabels{};
    std::array<QLabel*, 3> linkLabels{};  // LINK, ALINK, VLINK
    QHash<const QWidget*, int> helpContexts;
    // Last, so that it is gone before the controls it watches are destroyed
    // and lose the focus.
    FocusLeaveFilter focusLeave;
};

}  // namespace huewright
