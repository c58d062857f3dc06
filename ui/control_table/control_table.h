#pragma once

#include <QString>
#include <QWidget>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/body_attribute.h"

namespace huewright {

// The rows both windows' control tables are written in: one row per control
// in creation order, in twips relative to its container, each row also
// saying what its control is for. The widgets are built from the rows at run
// time, so the layout follows the screen's logical DPI, and each control's
// name is written in its row alone.

enum class ControlKind { Frame, List, Label, Button, Box, Picture };

enum class TextAlignment { Default, Left, Right, Centre };

enum class ControlFont { Default, Preview, PreviewUnderlined, Title };

// Colours are "#RRGGBB", or empty for the platform's own.
struct ControlSettings {
    std::string_view background{};
    std::string_view textColour{};  // a frame's caption colour
    TextAlignment alignment = TextAlignment::Default;
    bool singleLineBorder = false;
    ControlFont font = ControlFont::Default;
    bool defaultButton = false;
    int helpContext = 0;  // 0: none, F1 falls back to the window's
};

// What a control does in the main window, beyond how it looks: the box for
// one component of an attribute, an attribute's list or code label, a part of
// the preview, or a button's command. Frames and captions do nothing, nor
// does anything in the About window but its one button, which closes it.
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

// A table's text as Qt takes it: the tables are written in Latin-1.
inline QString TableText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Chains the keyboard order over the controls that take the focus, each
// paired with its row's tab position, and returns the first, or nullptr.
inline QWidget* ChainKeyboardOrder(std::vector<std::pair<int, QWidget*>> stops) {
    std::ranges::sort(stops, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    }
    return stops.empty() ? nullptr : stops.front().second;
}

// A window's client area, in twips.
struct ClientSize {
    int width;
    int height;
};

// The face of both windows' controls where their rows name no font. The
// layouts were drawn for a small system font; Liberation Sans at each
// window's size is the largest that fits every caption into its control.
inline constexpr std::string_view kWindowFontFamily = "Liberation Sans";

}  // namespace huewright
