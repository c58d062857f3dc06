#pragma once

#include <QHash>
#include <QList>

#include <array>
#include <string_view>

#include "core/body_attribute.h"
#include "ui/control_table/control_table.h"

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace huewright {

// The main window's controls as rows of the shared table schema
// (control_table.h); the window finds the controls it works through by what
// their rows say they are for.

// A 4-pixel grey line from (x1, y1) to (x2, y2), drawn above every control.
struct LineRow {
    std::string_view name;
    int x1;
    int y1;
    int x2;
    int y2;
};

inline constexpr ClientSize kMainWindowClient{8055, 4800};
inline constexpr int kWindowHelpContext = 1;
inline constexpr std::string_view kLineColour = "#808080";
inline constexpr int kLineWidthTwips = 60;  // 4 pixels at 96 DPI

// The size of kWindowFontFamily that fits every caption, and any six-digit
// code, into its control.
inline constexpr double kMainWindowFontPoints = 7.0;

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
// with its row's name as objectName, and names for screen readers those
// whose captions do not say what they are (accessible_interfaces.h).
// The keyboard order is chained by tab position over the controls that take
// the focus.
MainWindowControls BuildMainWindowControls(QWidget& client);

}  // namespace huewright
