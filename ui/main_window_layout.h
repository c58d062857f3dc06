#pragma once

#include <array>
#include <string_view>

class QFont;
class QWidget;

namespace huewright {

// The main window's controls as data, one row per control in creation order,
// in twips relative to their container. The widgets are built from these rows
// at run time, so the layout follows the screen's logical DPI.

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

// What a screen reader calls a control whose caption does not say it: the
// component boxes and lists, which have none, the value labels, whose
// caption is the code they show, and the preview labels, named for the
// colours they show rather than by their fragments of text. Buttons and the
// menu item are named by their captions.
struct AccessibleNameRow {
    std::string_view control;
    std::string_view name;
};

extern const std::array<AccessibleNameRow, 35> kAccessibleNames;

// Creates every control and line on the client area, in table order, each
// with its row's name as objectName, gives the controls their accessible
// names, and chains the keyboard order by tab position over the controls
// that take the focus.
void BuildMainWindowControls(QWidget& client);

}  // namespace huewright
