#pragma once

#include <QHash>
#include <QList>

#include <array>
#include <string_view>

#include "core/body_attribute.h"

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace huewright {

// The main window's controls as data, one row per control in creation order,
// in twips relative to their container, each row also saying what its control
// is for. The widgets are built from these rows at run time, so the layout
// follows the screen's logical DPI, and the window finds the controls it works
// through by their purpose; each control's name is written in its row alone.

enum class ControlKind { Frame, List, Label, Button, Box };

enum class TextAlignment { Default, Left, Right, Centre };

enum class ControlFont { Default, Preview, PreviewUnderlined };

// Colours are "#RRGGBB", one of the two system colours below, or empty for
// the platform's own.
inline constexpr std::string_view kSystemWindowBackground = "system window background";
inline constexpr std::string_view kSystemWindowText = "system window text";

struct ControlSettings {
    std::string_view background{};
    std::string_view textColour{};  // a frame's caption colour
    TextAlignment alignment = TextAlignment::Default;
    bool singleLineBorder = false;
    ControlFont font = ControlFont::Default;
    bool defaultButton = false;
    int helpContext = 0;  // 0: none, F1 falls back to the window's
};

// What a control does in the window, beyond how it looks: the box for one
// component of an attribute, an attribute's list or code label, a part of the
// preview, or a button's command. Frames and captions do nothing.
enum class ControlPurpose {
    None,
    ComponentBox,
    NamedColourList,
    CodeLabel,
    TextSample,
    LinkSample,
    Command
};

enum class ButtonCommand { CopyCode, ResetDefaults, Quit };

struct ControlUse {
    ControlPurpose purpose = ControlPurpose::None;
    BodyAttribute attribute =
        BodyAttribute::BGCOLOR;  // a box's, list's, code label's or link sample's
    ColourComponent component = ColourComponent::Red;  // a box's
    ButtonCommand command = ButtonCommand::CopyCode;   // a button's
};

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    std::string_view container;  // empty: the window's client area
    int left;
    int top;
    int width;
    int height;
    std::string_view caption;
    ControlSettings settings;
    int tab;
    ControlUse use;
};

// A 4-pixel grey line from (x1, y1) to (x2, y2), drawn above every control.
struct LineRow {
    std::string_view name;
    int x1;
    int y1;
    int x2;
    int y2;
};

inline constexpr int kClientWidth = 8055;
inline constexpr int kClientHeight = 4800;
inline constexpr int kWindowHelpContext = 1;
inline constexpr std::string_view kLineColour = "#808080";
inline constexpr int kLineWidthTwips = 60;  // 4 pixels at 96 DPI

// The font of every control that names none. The layout was drawn for a
// small system font; Liberation Sans at this size is the largest that fits
// every caption, and any six-digit code, into its control.
inline constexpr std::string_view kWindowFontFamily = "Liberation Sans";
inline constexpr double kWindowFontPoints = 7.0;

QFont MainWindowFont();

extern const std::array<ControlRow, 48> kMainWindowControls;
extern const std::array<LineRow, 4> kMainWindowLines;

// The controls the window works through, found by what their rows say they do.
struct AttributeControls {
    std::array<QLineEdit*, 3> boxes{};  // red, green, blue
    QComboBox* list = nullptr;
    QLabel* codeLabel = nullptr;
    QLabel* linkSample = nullptr;  // LINK, ALINK and VLINK only
};

struct MainWindowControls {
    std::array<AttributeControls, 5> attributes{};
    QList<QLabel*> textSamples;             // the preview's plain text, in the TEXT colour
    std::array<QPushButton*, 3> buttons{};  // by ButtonCommand
    QHash<const QWidget*, int> helpContexts;

    const AttributeControls& operator[](BodyAttribute attribute) const {
        return attributes[Index(attribute)];
    }
    QPushButton* operator[](ButtonCommand command) const {
        return buttons[static_cast<std::size_t>(command)];
    }
};

// Creates every control and line on the client area, in table order, each
// with its row's name as objectName. A control whose caption does not say
// what it is is given an accessible name from its purpose: the component
// boxes and lists, which have none, the code labels, whose caption is the
// code they show, and the preview labels, named for the colours they show
// rather than by their fragments of text. Buttons and the menu item are
// named by their captions.
// The keyboard order is chained by tab position over the controls that take
// the focus.
MainWindowControls BuildMainWindowControls(QWidget& client);

}  // namespace huewright
