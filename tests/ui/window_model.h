#pragma once

// A reference model of the main window, written from the window's rules and
// knowing nothing of the program's own code: what every box, value label,
// list, preview label and the clipboard should show after each user action.
// The randomized window test drives the real window and this model side by
// side and compares them after every action.

#include <QColor>
#include <QString>

#include <array>
#include <string_view>

namespace huewright::model {

inline constexpr int kAttributes = 5;  // BGCOLOR, TEXT, LINK, ALINK, VLINK
inline constexpr int kBoxes = 15;      // attribute * 3 + component (red, green, blue)
inline constexpr int kEntries = 141;   // list position 0 and the 140 named colours

// The controls that can hold the focus, numbered: the 15 boxes, then the
// five lists, then the three buttons.
enum Control : int {
    kFirstBox = 0,
    kFirstList = kBoxes,
    kCopy = kFirstList + kAttributes,
    kDefault,
    kQuit,
    kControls
};

constexpr bool IsBox(int control) { return control >= kFirstBox && control < kFirstList; }
constexpr bool IsList(int control) { return control >= kFirstList && control < kCopy; }
constexpr bool IsButton(int control) { return control >= kCopy && control < kControls; }

// The objectName of each control.
std::string_view ControlName(int control);
std::string_view ValueLabelName(int attribute);

// The ten preview labels and the attribute that gives each its text colour.
struct PreviewLabel {
    std::string_view name;
    int textFrom;
};
extern const std::array<PreviewLabel, 10> kPreviewLabels;

// The text of list entry `position` (0..140), the same in every list but for
// position 0.
QString EntryText(int attribute, int position);

// How a box's text is taken when the focus leaves the box.
struct Reading {
    enum class Kind { AsTyped, Replaced, Rejected };
    Kind kind;
    int value;  // 0..255; 0 when rejected
};
Reading ReadComponentText(const QString& text);

class WindowModel {
public:
    // Right after start-up: the defaults, every list at position 0, the focus
    // in the first box, and the clipboard holding what another program put
    // there.
    explicit WindowModel(QString clipboard);

    // --- user actions -----------------------------------------------------
    // The focus moves to `control` (a Tab, a click, setFocus); the control
    // that had it is applied first if it is another one.
    void MoveFocus(int control);
    void Tab(bool backwards);
    // The focused box's or list's field gets a new text by typing.
    // Like the real fields, it keeps at most 32767 characters.
    void EditField(const QString& text);
    // The focused list shows the entry at `position`.
    void ChooseEntry(int position);
    // Up/Down (and PageUp/PageDown) in the focused list: one entry on, none
    // past either end.
    void StepEntry(int delta);
    // Enter: a box or list is applied and the default button activated; a
    // focused button is activated.
    void Enter();
    // A mouse click on a button: the focus moves to it, then it acts.
    void ClickButton(int button);
    // An access key: the focused box or list is applied, the focus stays.
    void AccessKey(int button);
    // The test itself puts a text on the clipboard (to paste it).
    void PutOnClipboard(const QString& text) { clipboard = text; }

    // --- what the window should show ---------------------------------------
    int Focus() const { return focus; }
    QString FieldText(int control) const;  // a box's text, or a list's field
    QString ValueLabel(int attribute) const;
    int ListIndex(int attribute) const { return lists[attribute].index; }
    QString ListText(int attribute) const { return lists[attribute].text; }
    // The position a list reports: its entry's, unless other text was typed.
    int SelectedPosition(int attribute) const;
    QColor Colour(int attribute) const;
    QString Tag() const;
    QString Clipboard() const { return clipboard; }

private:
    struct Component {
        QString stored;  // the component text the attribute holds
        int value;
        QString shown;  // what the box shows (differs while being typed into)
    };
    struct List {
        int index;
        QString text;
    };

    void Apply(int control);
    void ApplyBox(int box);
    void ApplyList(int attribute);
    void Act(int button);
    void ResetDefaults();
    void PutColour(int attribute, const std::array<int, 3>& rgb, bool aquaRed);

    std::array<Component, kBoxes> boxes{};
    std::array<List, kAttributes> lists{};
    int focus = kFirstBox;
    QString clipboard;
};

}  // namespace huewright::model
