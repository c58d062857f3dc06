/*
 * Builds the main window and keeps its controls in step with the colour set. The constructor
 * creates the named controls, binds them to members, wires their events and then fills in the
 * defaults, each step relying on the one before. What a box or list holds goes to the colour set
 * when the focus leaves it, or just before a button's action runs. Results come back through
 * ShowAttributeCode, ShowComponentText and PaintPreview, which write to the controls and change
 * nothing in the set.
 */
#include "frm_main.h"

#include <QAction>
#include <QCoreApplication>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QString>
#include <QVBoxLayout>

#include <string>
#include <type_traits>
#include <utility>

#include "accessible_interfaces.h"
#include "centre_on_screen.h"
#include "combo_box_list.h"
#include "core/body_tag.h"
#include "core/contrast.h"
#include "core/named_colour_list.h"
#include "frm_about.h"
#include "main_window_layout.h"
#include "pictures.h"
#include "twips.h"
#include "window_palette.h"
#include "window_style.h"

namespace huewright {

namespace {

const QString kCaption = QStringLiteral("Tagora Huewright v1.0");
const QString kHelpFile = QStringLiteral("HUEWRT.HLP");

// Searches at any depth below client. The class must match as well as the name: otherwise a debug
// build stops here, with the name in the message.
template <typename Control>
Control* RequireControl(const QWidget& client, std::string_view name) {
    const QString objectName =
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    auto* control = client.findChild<Control*>(objectName);
    Q_ASSERT_X(control != nullptr, "FrmMain", qPrintable(objectName));
    return control;
}

// Return is the main key and Enter the keypad's. Modifiers are not looked at, so Shift+Enter
// counts too. The cast holds only once the type is known.
bool IsEnterPress(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The contrast readout of a preview label, for the mouse and for screen readers.
void SetReadout(QLabel& label, const std::string& readout) {
    const QString text = QString::fromStdString(readout);
    label.setToolTip(text);
    label.setAccessibleDescription(text);
}

// Changes one role in a copy of the widget's palette and keeps the others, so a label's background
// and text can be coloured in separate calls. An inactive window shows the same colour.
void SetColour(QWidget& widget, QPalette::ColorRole role, std::int32_t packedColour) {
    const Rgb rgb = UnpackColour(packedColour);
    QPalette palette = widget.palette();
    palette.setColor(role, QColor(rgb.red, rgb.green, rgb.blue));
    widget.setPalette(palette);
}

}  // namespace

FrmMain::FrmMain() : FrmMain(std::make_unique<DesktopHelp>()) {}

// The parameter hides the member of the same name: inside the body, help is the moved-from pointer
// and this->help the live one.
FrmMain::FrmMain(std::unique_ptr<HelpLayer> help) : help(std::move(help)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setWindowIcon(PaletteIcon());
    // A minimise box but no maximise box; the fixed size below keeps the
    // border from resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    UseWindowStyle();
    InstallAccessibleInterfaces();
    setPalette(WindowPalette());
    setFont(MainWindowFont());
    client = new QWidget(this);
    client->setFixedSize(TwipsRect(0, 0, kClientWidth, kClientHeight, client).size());
    BuildMainWindowControls(*client);
    BindControls(*client);

    bar = new QMenuBar(this);
    mnuAbout = bar->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    // The menu bar's strip on top, the client area below it, and the window
    // exactly their size.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(bar);
    frame->addWidget(client);
    frame->setSizeConstraint(QLayout::SetFixedSize);

    WireControls();
    StartUp();
}

FrmMain::~FrmMain() = default;

// The parameter hides the member client. A member renamed here needs its row in the layout table
// renamed too, and its declared type decides which class of control is accepted.
void FrmMain::BindControls(const QWidget& client) {
    // The member's name is the control's objectName, by construction.
#define HUEWRIGHT_BIND(member) \
    member = RequireControl<std::remove_pointer_t<decltype(member)>>(client, #member)
    HUEWRIGHT_BIND(Frame1);
    HUEWRIGHT_BIND(NSVLINKCOLORSCombo);
    HUEWRIGHT_BIND(NSALINKCOLORSCombo);
    HUEWRIGHT_BIND(NSLINKCOLORSCombo);
    HUEWRIGHT_BIND(NSTEXTCOLORSCombo);
    HUEWRIGHT_BIND(NSCOLORSCombo);
    HUEWRIGHT_BIND(frameATT);
    HUEWRIGHT_BIND(lblVLINK1);
    HUEWRIGHT_BIND(lblALINK1);
    HUEWRIGHT_BIND(lblLINK1);
    HUEWRIGHT_BIND(lblTEXT1);
    HUEWRIGHT_BIND(lblBGCOLOR1);
    HUEWRIGHT_BIND(lblBGCOLOR);
    HUEWRIGHT_BIND(lblTEXT);
    HUEWRIGHT_BIND(lblLINK);
    HUEWRIGHT_BIND(lblALINK);
    HUEWRIGHT_BIND(lblVLINK);
    HUEWRIGHT_BIND(cmdDefault);
    HUEWRIGHT_BIND(cmdCopy);
    HUEWRIGHT_BIND(frameBlue);
    HUEWRIGHT_BIND(txtVLINKBlue);
    HUEWRIGHT_BIND(txtALINKBlue);
    HUEWRIGHT_BIND(txtLINKBlue);
    HUEWRIGHT_BIND(txtTEXTBlue);
    HUEWRIGHT_BIND(txtBGBlue);
    HUEWRIGHT_BIND(frameGreen);
    HUEWRIGHT_BIND(txtVLINKGreen);
    HUEWRIGHT_BIND(txtALINKGreen);
    HUEWRIGHT_BIND(txtLINKGreen);
    HUEWRIGHT_BIND(txtTEXTGreen);
    HUEWRIGHT_BIND(txtBGGreen);
    HUEWRIGHT_BIND(frameRed);
    HUEWRIGHT_BIND(txtVLINKRed);
    HUEWRIGHT_BIND(txtALINKRed);
    HUEWRIGHT_BIND(txtLINKRed);
    HUEWRIGHT_BIND(txtTEXTRed);
    HUEWRIGHT_BIND(txtBGRed);
    HUEWRIGHT_BIND(cmdQuit);
    HUEWRIGHT_BIND(lblExampleText7);
    HUEWRIGHT_BIND(lblExampleText6);
    HUEWRIGHT_BIND(lblExampleVlink);
    HUEWRIGHT_BIND(lblExampleAlink);
    HUEWRIGHT_BIND(lblExampleText5);
    HUEWRIGHT_BIND(lblExampleText4);
    HUEWRIGHT_BIND(lblExampleText3);
    HUEWRIGHT_BIND(lblExampleLink);
    HUEWRIGHT_BIND(lblExampleText2);
    HUEWRIGHT_BIND(lblExampleText);
    HUEWRIGHT_BIND(Line4);
    HUEWRIGHT_BIND(Line3);
    HUEWRIGHT_BIND(Line2);
    HUEWRIGHT_BIND(Line1);
#undef HUEWRIGHT_BIND

    // The boxes in each row stand red, green, blue because Index(component) picks them by
    // position; another order would send a typed value to the wrong component.
    attributeControls = {{
        {{txtBGRed, txtBGGreen, txtBGBlue}, NSCOLORSCombo, lblBGCOLOR1},
        {{txtTEXTRed, txtTEXTGreen, txtTEXTBlue}, NSTEXTCOLORSCombo, lblTEXT1},
        {{txtLINKRed, txtLINKGreen, txtLINKBlue}, NSLINKCOLORSCombo, lblLINK1},
        {{txtALINKRed, txtALINKGreen, txtALINKBlue}, NSALINKCOLORSCombo, lblALINK1},
        {{txtVLINKRed, txtVLINKGreen, txtVLINKBlue}, NSVLINKCOLORSCombo, lblVLINK1},
    }};
    plainTextLabels = {lblExampleText,  lblExampleText2, lblExampleText3, lblExampleText4,
                       lblExampleText5, lblExampleText6, lblExampleText7};
    // The background reaches all ten labels, the seven plain ones and the three links. A label
    // added to either group belongs here too, or it would keep its old background.
    previewLabels = {lblExampleText,  lblExampleText2, lblExampleText3, lblExampleText4,
                     lblExampleText5, lblExampleText6, lblExampleText7, lblExampleLink,
                     lblExampleAlink, lblExampleVlink};
    // LinkLabel picks from these by their distance from LINK, so the order must stay LINK, ALINK,
    // VLINK.
    linkLabels = {lblExampleLink, lblExampleAlink, lblExampleVlink};

    for (const ControlRow& row : kMainWindowControls) {
        // A row with context 0 gets no entry, and OpenHelp then falls back to the window's own
        // context. Asking for a QWidget accepts any class of control.
        if (row.settings.helpContext != 0) {
            helpContexts.insert(RequireControl<QWidget>(client, row.name),
                                row.settings.helpContext);
        }
    }
}

void FrmMain::WireControls() {
    for (BodyAttribute attribute : kBodyAttributes) {
        const AttributeControls& controls = Controls(attribute);
        for (ColourComponent component : kColourComponents) {
            QLineEdit& box = *controls.boxes[Index(component)];
            focusLeave.Watch(box, [this, attribute, component] { LeaveBox(attribute, component); });
            box.installEventFilter(this);
        }
        focusLeave.Watch(*controls.list, [this, attribute] { LeaveList(attribute); });
        controls.list->installEventFilter(this);
    }

    const std::array<std::pair<QPushButton*, void (FrmMain::*)()>, 3> buttons{{
        {cmdCopy, &FrmMain::CopyCode},
        {cmdDefault, &FrmMain::ResetDefaults},
        {cmdQuit, &FrmMain::Quit},
    }};
    // None of the three is connected straight to its action: ActivateButton has to apply the
    // pending edit first.
    for (const auto& [button, action] : buttons) {
        connect(button, &QPushButton::clicked, this, [this, action] { ActivateButton(action); });
    }
    connect(mnuAbout, &QAction::triggered, this, [this] {
        // The menu bar would keep the item highlighted, and so tell screen
        // readers it has the focus, until this returns with the window closed.
        bar->setActiveAction(nullptr);
        ShowAboutWindow(this);
    });

    // Owned by the window, the shortcut works from any of its controls and leaves the focus where
    // OpenHelp reads it.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &FrmMain::OpenHelp);
}

void FrmMain::StartUp() {
    // The layout fixes the window's size only when it first runs.
    layout()->activate();
    CentreOnScreen(*this);
    colours.ApplyDefaults();
    for (BodyAttribute attribute : kBodyAttributes) {
        ComboBoxList list(*Controls(attribute).list);
        FillNamedColourList(attribute, list);
    }
    txtBGRed->setFocus(Qt::OtherFocusReason);
}

// Takes Enter from the watched boxes and lists before they see it. With 255 typed in txtBGRed,
// Enter clicks cmdCopy, whose handler is ActivateButton; the focus is still in the box, so
// LeaveBox passes 255 on before CopyCode runs. Returning true ends the key press here.
bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterPress(*event)) {
        cmdCopy->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMain::ShowAttributeCode(BodyAttribute attribute, std::string_view code) {
    // The label's accessible name says which code it is, so its caption is
    // not what a screen reader reads as its name; the description is.
    const QString text = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    QLabel& label = *Controls(attribute).valueLabel;
    label.setText(text);
    label.setAccessibleDescription(text);
}

// The text may be what the user typed, handed back after a rejection, so it is decoded as UTF-8 to
// match the encoding in LeaveBox.
void FrmMain::ShowComponentText(BodyAttribute attribute, ColourComponent component,
                                std::string_view text) {
    Controls(attribute).boxes[Index(component)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// A background goes to the Window role of every preview label, a text colour to the WindowText
// role of the plain ones, and a link colour to its own label alone. Each case ends in
// ShowContrast, since every colour takes part in some readout.
void FrmMain::PaintPreview(BodyAttribute attribute, std::int32_t packedColour) {
    switch (attribute) {
    case BodyAttribute::BGCOLOR:
        for (QLabel* label : previewLabels) {
            SetColour(*label, QPalette::Window, packedColour);
        }
        break;
    case BodyAttribute::TEXT:
        for (QLabel* label : plainTextLabels) {
            SetColour(*label, QPalette::WindowText, packedColour);
        }
        break;
    case BodyAttribute::LINK:
    case BodyAttribute::ALINK:
    case BodyAttribute::VLINK:
        SetColour(LinkLabel(attribute), QPalette::WindowText, packedColour);
        break;
    }
    ShowContrast(attribute);
}

// For the three link attributes only: LINK gives position 0, ALINK 1 and VLINK 2. BGCOLOR and TEXT
// have no label in this array.
QLabel& FrmMain::LinkLabel(BodyAttribute attribute) const {
    return *linkLabels[Index(attribute) - Index(BodyAttribute::LINK)];
}

void FrmMain::ShowContrast(BodyAttribute painted) {
    // Only the readouts that depend on the colour just painted are redone:
    // the background and the text colour reach every link's readout, a
    // link's colour its own. The colour set stores each colour before it
    // has it painted, so its colours are the ones on screen.
    const auto colour = [this](BodyAttribute attribute) {
        return colours.Colour(attribute).packedColour;
    };
    // Painting ALINK redoes one readout, that of lblExampleAlink. Painting TEXT redoes all ten,
    // because a link is compared with the plain text as well as with the background.
    const bool everyLabel = painted == BodyAttribute::BGCOLOR || painted == BodyAttribute::TEXT;
    if (everyLabel) {
        const std::string readout =
            DescribeTextContrast(colour(BodyAttribute::TEXT), colour(BodyAttribute::BGCOLOR));
        for (QLabel* label : plainTextLabels) {
            SetReadout(*label, readout);
        }
    }
    for (BodyAttribute link : {BodyAttribute::LINK, BodyAttribute::ALINK, BodyAttribute::VLINK}) {
        if (everyLabel || painted == link) {
            SetReadout(LinkLabel(link),
                       DescribeLinkContrast(colour(link), colour(BodyAttribute::BGCOLOR),
                                            colour(BodyAttribute::TEXT)));
        }
    }
}

void FrmMain::LeaveBox(BodyAttribute attribute, ColourComponent component) {
    // UTF-8 keeps whatever was typed intact on its way back into the box
    // when the core rejects it.
    const QByteArray text = Controls(attribute).boxes[Index(component)]->text().toUtf8();
    // The view borrows the bytes of text, so they are kept in a local variable until the call
    // returns.
    colours.SetComponentText(attribute, component,
                             std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void FrmMain::LeaveList(BodyAttribute attribute) {
    const ComboBoxList list(*Controls(attribute).list);
    // The position in the list, not the entry's caption, picks the colour. It is passed on without
    // a check whether it has changed since the last time.
    SelectNamedColour(colours, attribute, list.SelectedPosition());
}

void FrmMain::ActivateButton(void (FrmMain::*action)()) {
    // A click has already moved the focus here and applied the box or list it
    // left; Enter and the access keys leave the focus where it is, so what was
    // typed there is applied first, just the same.
    focusLeave.RunFor(focusWidget());
    (this->*action)();
}

void FrmMain::CopyCode() {
    CopyCodeToClipboard(colours, clipboard);
}

void FrmMain::ResetDefaults() {
    colours.ApplyDefaults();
    // The lists must go back along with the colours. LeaveList passes on whatever position a list
    // stands at, so one left at 5 would hand 5 to SelectNamedColour again the next time the focus
    // left it.
    for (BodyAttribute attribute : {BodyAttribute::ALINK, BodyAttribute::BGCOLOR,
                                    BodyAttribute::TEXT, BodyAttribute::LINK,
                                    BodyAttribute::VLINK}) {
        ComboBoxList(*Controls(attribute).list).SelectPosition(0);
    }
}

void FrmMain::Quit() {
    // Only asks the event loop to return, so the clipboard's hand-over after the loop still gets
    // its turn.
    QCoreApplication::quit();
}

void FrmMain::OpenHelp() {
    // The window's context also serves when no control has the focus: focusWidget then returns
    // null, which is not a key in the table.
    const int context = helpContexts.value(focusWidget(), kWindowHelpContext);
    help->Open(kHelpFile, context);
}

}  // namespace huewright
