#include "main_window_layout.h"

#include <QComboBox>
#include <QCompleter>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/accessibility/accessible_interfaces.h"
#include "ui/looks/own_font.h"
#include "ui/paste/bounded_paste.h"
#include "ui/placement/twips.h"
#include "ui/startup/startup_tuning.h"

namespace huewright {

namespace {

using enum ControlKind;

constexpr std::string_view kWhite = "#FFFFFF";

constexpr ControlSettings kList{.helpContext = 1};
constexpr ControlSettings kValueLabel{
    .background = kWhite, .alignment = TextAlignment::Left, .singleLineBorder = true};
constexpr ControlSettings kCaptionLabel{.alignment = TextAlignment::Right};
constexpr ControlSettings kWhiteBox{
    .background = kWhite, .alignment = TextAlignment::Centre, .helpContext = 1};
// The red boxes of the first three rows were drawn with the platform's field
// background where the other twelve boxes were given white, and they keep
// it. The window's own palette makes that background white too (Base in
// window_palette.cpp), so all fifteen look alike; under the desktop's palette
// these three would take its field colour and the others stay white.
constexpr ControlSettings kDefaultBox{.alignment = TextAlignment::Centre, .helpContext = 1};
// The preview labels name no colours: start-up paints every one of them in
// the default colours (the core's DefaultColour) before the window is first
// shown, and any colour written here would never be seen.
constexpr ControlSettings kPreviewText{.font = ControlFont::Preview};
constexpr ControlSettings kPreviewLink{.font = ControlFont::PreviewUnderlined};

using enum BodyAttribute;
using enum ColourComponent;
using enum ButtonCommand;

constexpr ControlUse Edits(BodyAttribute attribute, ColourComponent component) {
    return {
        .purpose = ControlPurpose::ComponentBox, .attribute = attribute, .component = component};
}
constexpr ControlUse NamesOf(BodyAttribute attribute) {
    return {.purpose = ControlPurpose::NamedColourList, .attribute = attribute};
}
constexpr ControlUse CodeOf(BodyAttribute attribute) {
    return {.purpose = ControlPurpose::CodeLabel, .attribute = attribute};
}
constexpr ControlUse LinkSampleOf(BodyAttribute attribute) {
    return {.purpose = ControlPurpose::LinkSample, .attribute = attribute};
}
constexpr ControlUse Gives(ButtonCommand command) {
    return {.purpose = ControlPurpose::Command, .command = command};
}
constexpr ControlUse kTextSample{.purpose = ControlPurpose::TextSample};
constexpr ControlUse kLayoutOnly{};

}  // namespace

// clang-format off
const std::array<ControlRow, 48> kMainWindowControls{{
    // name                  kind    container     left   top  width height  caption                                   settings                                  tab  for
    {"Frame1",               Frame,  "",           5880,    0, 2055, 2655, "Colour Names",                           {},                                        42, kLayoutOnly},
    {"NSVLINKCOLORSCombo",   List,   "Frame1",      120, 2160, 1815,  315, "",                                       kList,                                     47, NamesOf(VLINK)},
    {"NSALINKCOLORSCombo",   List,   "Frame1",      120, 1680, 1815,  315, "",                                       kList,                                     46, NamesOf(ALINK)},
    {"NSLINKCOLORSCombo",    List,   "Frame1",      120, 1200, 1815,  315, "",                                       kList,                                     45, NamesOf(LINK)},
    {"NSTEXTCOLORSCombo",    List,   "Frame1",      120,  720, 1815,  300, "",                                       kList,                                     44, NamesOf(TEXT)},
    {"NSCOLORSCombo",        List,   "Frame1",      120,  240, 1815,  315, "",                                       {.textColour = "#000000", .helpContext = 1}, 43, NamesOf(BGCOLOR)},
    {"frameATT",             Frame,  "",            120,    0, 3135, 2655, "<BODY ...> Attributes",                  {},                                        26, kLayoutOnly},
    {"lblVLINK1",            Label,  "frameATT",   2160, 2160,  735,  375, "",                                       kValueLabel,                               41, CodeOf(VLINK)},
    {"lblALINK1",            Label,  "frameATT",   2160, 1680,  735,  375, "",                                       kValueLabel,                               40, CodeOf(ALINK)},
    {"lblLINK1",             Label,  "frameATT",   2160, 1200,  735,  375, "",                                       kValueLabel,                               39, CodeOf(LINK)},
    {"lblTEXT1",             Label,  "frameATT",   2160,  720,  735,  375, "",                                       kValueLabel,                               38, CodeOf(TEXT)},
    {"lblBGCOLOR1",          Label,  "frameATT",   2160,  240,  735,  375, "",                                       kValueLabel,                               37, CodeOf(BGCOLOR)},
    {"lblBGCOLOR",           Label,  "frameATT",    120,  360, 1935,  255, "Background (BGCOLOR) : ",                kCaptionLabel,                             25, kLayoutOnly},
    {"lblTEXT",              Label,  "frameATT",    720,  840, 1335,  255, "Text (TEXT) : ",                         kCaptionLabel,                             24, kLayoutOnly},
    {"lblLINK",              Label,  "frameATT",    600, 1320, 1455,  255, "Link Text (LINK) : ",                    kCaptionLabel,                             23, kLayoutOnly},
    {"lblALINK",             Label,  "frameATT",    360, 1800, 1695,  255, "Active Link (ALINK) : ",                 kCaptionLabel,                             22, kLayoutOnly},
    {"lblVLINK",             Label,  "frameATT",    360, 2280, 1695,  255, "Visited Link (VLINK) : ",                kCaptionLabel,                             21, kLayoutOnly},
    {"cmdDefault",           Button, "",            480, 3360, 1335,  495, "Reset &Defaults",                        {},                                        16, Gives(ResetDefaults)},
    {"cmdCopy",              Button, "",            480, 2760, 1335,  495, "&Copy Code",                             {.defaultButton = true},                   15, Gives(CopyCode)},
    {"frameBlue",            Frame,  "",           5040,    0,  735, 2655, "Blue",                                   {.textColour = "#0000FF"},                 18, kLayoutOnly},
    {"txtVLINKBlue",         Box,    "frameBlue",   120, 2160,  495,  375, "",                                       kWhiteBox,                                 14, Edits(VLINK, Blue)},
    {"txtALINKBlue",         Box,    "frameBlue",   120, 1680,  495,  375, "",                                       kWhiteBox,                                 11, Edits(ALINK, Blue)},
    {"txtLINKBlue",          Box,    "frameBlue",   120, 1200,  495,  375, "",                                       kWhiteBox,                                  8, Edits(LINK, Blue)},
    {"txtTEXTBlue",          Box,    "frameBlue",   120,  720,  495,  375, "",                                       kWhiteBox,                                  5, Edits(TEXT, Blue)},
    {"txtBGBlue",            Box,    "frameBlue",   120,  240,  495,  375, "",                                       kWhiteBox,                                  2, Edits(BGCOLOR, Blue)},
    {"frameGreen",           Frame,  "",           4200,    0,  735, 2655, "Green",                                  {.textColour = "#008000"},                 19, kLayoutOnly},
    {"txtVLINKGreen",        Box,    "frameGreen",  120, 2160,  495,  375, "",                                       kWhiteBox,                                 13, Edits(VLINK, Green)},
    {"txtALINKGreen",        Box,    "frameGreen",  120, 1680,  495,  375, "",                                       kWhiteBox,                                 10, Edits(ALINK, Green)},
    {"txtLINKGreen",         Box,    "frameGreen",  120, 1200,  495,  375, "",                                       kWhiteBox,                                  7, Edits(LINK, Green)},
    {"txtTEXTGreen",         Box,    "frameGreen",  120,  720,  495,  375, "",                                       kWhiteBox,                                  4, Edits(TEXT, Green)},
    {"txtBGGreen",           Box,    "frameGreen",  120,  240,  495,  375, "",                                       kWhiteBox,                                  1, Edits(BGCOLOR, Green)},
    {"frameRed",             Frame,  "",           3360,    0,  735, 2655, "Red",                                    {.textColour = "#FF0000"},                 20, kLayoutOnly},
    {"txtVLINKRed",          Box,    "frameRed",    120, 2160,  495,  375, "",                                       kWhiteBox,                                 12, Edits(VLINK, Red)},
    {"txtALINKRed",          Box,    "frameRed",    120, 1680,  495,  375, "",                                       kWhiteBox,                                  9, Edits(ALINK, Red)},
    {"txtLINKRed",           Box,    "frameRed",    120, 1200,  495,  375, "",                                       kDefaultBox,                                6, Edits(LINK, Red)},
    {"txtTEXTRed",           Box,    "frameRed",    120,  720,  495,  375, "",                                       kDefaultBox,                                3, Edits(TEXT, Red)},
    {"txtBGRed",             Box,    "frameRed",    120,  240,  495,  375, "",                                       kDefaultBox,                                0, Edits(BGCOLOR, Red)},
    {"cmdQuit",              Button, "",            480, 4080, 1335,  495, "&Quit",                                  {},                                        17, Gives(Quit)},
    {"lblExampleText7",      Label,  "",           3840, 4200, 1935,  375, " will be this colour",                   kPreviewText,                              27, kTextSample},
    {"lblExampleText6",      Label,  "",           2280, 4200,  495,  375, " The",                                   kPreviewText,                              29, kTextSample},
    {"lblExampleVlink",      Label,  "",           2760, 4200, 1095,  375, "Visited Link",                           kPreviewLink,                              28, LinkSampleOf(VLINK)},
    {"lblExampleAlink",      Label,  "",           2760, 3720, 1125,  495, "Active Link",                            kPreviewLink,                              31, LinkSampleOf(ALINK)},
    {"lblExampleText5",      Label,  "",           3885, 3720, 1890,  495, "will be this colour",                    kPreviewText,                              30, kTextSample},
    {"lblExampleText4",      Label,  "",           2280, 3720,  495,  495, " The",                                   kPreviewText,                              32, kTextSample},
    {"lblExampleText3",      Label,  "",           3720, 3240, 2055,  495, "will be this colour",                    kPreviewText,                              33, kTextSample},
    {"lblExampleLink",       Label,  "",           2760, 3240,  975,  495, "Link Text",                              kPreviewLink,                              34, LinkSampleOf(LINK)},
    {"lblExampleText2",      Label,  "",           2280, 3240,  495,  495, " The",                                   kPreviewText,                              35, kTextSample},
    {"lblExampleText",       Label,  "",           2280, 2760, 3495,  495, " This is how the main text will look",   kPreviewText,                              36, kTextSample},
}};

const std::array<LineRow, 4> kMainWindowLines{{
    // name    x1    y1    x2    y2
    {"Line4", 5760, 2760, 5760, 4560},  // right
    {"Line3", 5760, 4560, 2280, 4560},  // bottom
    {"Line2", 2280, 2760, 2280, 4560},  // left
    {"Line1", 2280, 2760, 5760, 2760},  // top
}};

// clang-format on

namespace {

QColor ResolveColour(std::string_view colour) { return QColor::fromString(TableText(colour)); }

// Times New Roman where it is installed; elsewhere Liberation Serif, which
// fontconfig's metric aliases give for it and which keeps the captions'
// widths, named as itself: Qt 6.4 registers no family under an alias, so
// asked for Times New Roman where only the alias exists it has fontconfig
// sort a list of fallbacks over every face installed before it loads the
// face the alias names (43 million instructions on a desktop's font set of
// 2,549 faces). Where neither is installed, fontconfig's choice.
QString PreviewFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate :
             {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}) {
            if (installed.contains(candidate)) {
                return candidate;
            }
        }
        return QStringLiteral("Times New Roman");
    }();
    return family;
}

QFont PreviewFont(bool underlined) {
    QFont font(PreviewFamily(), 12);
    font.setUnderline(underlined);
    return font;
}

// Whether the label shows its caption whole: within its size hint, and the
// last letter's ink too, which may reach a pixel past its advance and which
// the size hint leaves out, with a pixel clear after it: the preview's next
// words start where the label ends, and ink that meets them reads as one
// word ("Linkwill"). The label draws from its left edge.
bool ShowsWhole(const QLabel& label) {
    const qreal inkEnd = QFontMetricsF(label.font()).tightBoundingRect(label.text()).right();
    return label.sizeHint().width() <= label.width() && qCeil(inkEnd) < label.width();
}

// In Times New Roman 12 pt, "Visited Link" and "Active Link" are a little
// wider than the labels drawn for them. Drawn a little tighter, in the same
// face and size, they read whole and keep the row's height: less space
// after every letter, and as much less again in the space between the words.
// A narrower stretch of the face would do as well, but a stretch is a face
// of its own to Qt 6.4, and each face costs a font configuration match over
// every face installed, dearer than building a control; spacing is applied
// to the face already loaded.
//
// The spacing starts from one measurement at the natural width, the overrun
// spread over the letters and spaces. Qt 6.4 lays the letters out on whole
// pixels here (hinted metrics), so the label is measured again and the
// spacing moved, a sixteenth of a pixel a letter at a time, to the loosest
// at which the caption shows whole: a few layouts of the one face. No
// letter gives up more than an eighth of the line's height, where a label
// too small for its caption at any spacing is left to clip it.
void TightenToFit(QLabel& label) {
    constexpr qreal kStep = 1.0 / 16;
    if (ShowsWhole(label)) {
        return;
    }
    const qreal tightest = std::max(kStep, QFontMetricsF(label.font()).height() / 8);
    // A space takes both the letters' spacing and the words'.
    const QString caption = label.text();
    const auto shares =
        static_cast<qreal>(std::max<qsizetype>(1, caption.size() + caption.count(QLatin1Char(' '))));
    const qreal overrun = label.sizeHint().width() - label.width();
    qreal tighter = std::clamp(qCeil(overrun / shares / kStep) * kStep, kStep, tightest);
    QFont font = label.font();
    const auto fitsAt = [&](qreal candidate) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -candidate);
        font.setWordSpacing(-candidate);
        label.setFont(font);
        return ShowsWhole(label);
    };
    if (fitsAt(tighter)) {
        while (tighter > kStep && fitsAt(tighter - kStep)) {
            tighter -= kStep;
        }
    } else {
        while (tighter < tightest && !fitsAt(tighter + kStep)) {
            tighter += kStep;
        }
        tighter = std::min(tighter + kStep, tightest);
    }
    fitsAt(tighter);
}

Qt::Alignment Alignment(TextAlignment alignment, Qt::Alignment platform) {
    switch (alignment) {
    case TextAlignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlignment::Centre:
        return Qt::AlignCenter;
    case TextAlignment::Default:
        break;
    }
    return platform;
}

// The colour roles that carry a row's background and text colour for each
// kind of widget.
struct ColourRoles {
    QPalette::ColorRole background;
    QPalette::ColorRole text;
};

ColourRoles RolesFor(ControlKind kind) {
    switch (kind) {
    case Box:
    case List:
        return {QPalette::Base, QPalette::Text};
    case Button:
        return {QPalette::Button, QPalette::ButtonText};
    case Frame:
    case Label:
    case Picture:
        break;
    }
    return {QPalette::Window, QPalette::WindowText};
}

void ApplyColours(QWidget& widget, const ControlRow& row) {
    // The preview's labels are filled with the BGCOLOR the window paints
    // into their palettes.
    if (row.use.purpose == ControlPurpose::TextSample ||
        row.use.purpose == ControlPurpose::LinkSample) {
        widget.setAutoFillBackground(true);
    }
    const ColourRoles roles = RolesFor(row.kind);
    QPalette palette = widget.palette();
    const ControlSettings& settings = row.settings;
    if (!settings.background.empty()) {
        palette.setColor(roles.background, ResolveColour(settings.background));
        widget.setAutoFillBackground(row.kind == Label);
        // A fixed white background keeps dark text, or a dark desktop theme
        // would write white on white.
        if (settings.textColour.empty()) {
            palette.setColor(roles.text, Qt::black);
        }
    }
    if (!settings.textColour.empty()) {
        palette.setColor(roles.text, ResolveColour(settings.textColour));
    }
    widget.setPalette(palette);
}

QWidget* CreateWidget(const ControlRow& row, QWidget& container, QCompleter& lentCompleter) {
    const QString caption = TableText(row.caption);
    switch (row.kind) {
    case Frame:
        return new QGroupBox(caption, &container);
    case List: {
        QComboBox* list = NewEditableList(container, lentCompleter, &BoundedPaste::Install);
        list->setInsertPolicy(QComboBox::NoInsert);
        // Typed text selects no entry, so an inline completion would show
        // an entry's name that leaving the list does not apply.
        list->setCompleter(nullptr);
        // Qt 6 picks the entry matching the typed text when the field loses
        // the focus; here typed text must stay typed text.
        QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
        return list;
    }
    case Label: {
        auto* label = new QLabel(caption, &container);
        label->setAlignment(Alignment(row.settings.alignment, label->alignment()));
        if (row.settings.singleLineBorder) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
        }
        return label;
    }
    case Button: {
        auto* button = new QPushButton(caption, &container);
        // Enter on a button that has the focus activates that button, as in
        // a dialog; elsewhere the window routes Enter to the default button.
        button->setAutoDefault(true);
        button->setDefault(row.settings.defaultButton);
        return button;
    }
    case Picture:
        return new QLabel(&container);
    case Box: {
        auto* box = new QLineEdit(caption, &container);
        box->setAlignment(Alignment(row.settings.alignment, box->alignment()));
        // The lists' fields' limit, Qt's default: a paste beyond it is cut,
        // and however long the paste, the window answers at once.
        box->setMaxLength(32767);
        BoundedPaste::Install(*box);
        return box;
    }
    }
    return nullptr;
}

void ApplyFont(QWidget& widget, ControlFont font) {
    if (font != ControlFont::Default) {
        widget.setFont(PreviewFont(font == ControlFont::PreviewUnderlined));
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            TightenToFit(*label);
        }
    }
}

QWidget& Container(QWidget& client, std::string_view name) {
    if (name.empty()) {
        return client;
    }
    auto* container = client.findChild<QWidget*>(TableText(name));
    Q_ASSERT(container != nullptr);
    return *container;
}

void BuildLine(const LineRow& row, QWidget& client) {
    // Square ends half the pen beyond each end point close the corners where
    // two lines meet.
    const int half = kLineWidthTwips / 2;
    const int left = std::min(row.x1, row.x2) - half;
    const int top = std::min(row.y1, row.y2) - half;
    const int right = std::max(row.x1, row.x2) + half;
    const int bottom = std::max(row.y1, row.y2) + half;
    auto* line = new QWidget(&client);
    line->setObjectName(TableText(row.name));
    line->setGeometry(TwipsRect(left, top, right - left, bottom - top, &client));
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, ResolveColour(kLineColour));
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    // Clicks fall through to the preview labels beneath.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Files the control under what its row says it is for, and names it for
// screen readers.
void Enlist(QWidget& widget, const ControlRow& row, MainWindowControls& controls) {
    const ControlUse& use = row.use;
    AttributeControls& attribute = controls.attributes[Index(use.attribute)];
    switch (use.purpose) {
    case ControlPurpose::ComponentBox:
        attribute.boxes[Index(use.component)] = qobject_cast<QLineEdit*>(&widget);
        break;
    case ControlPurpose::NamedColourList:
        attribute.list = qobject_cast<QComboBox*>(&widget);
        break;
    case ControlPurpose::CodeLabel:
        attribute.codeLabel = qobject_cast<QLabel*>(&widget);
        break;
    case ControlPurpose::LinkSample:
        attribute.linkSample = qobject_cast<QLabel*>(&widget);
        break;
    case ControlPurpose::TextSample:
        controls.textSamples.append(qobject_cast<QLabel*>(&widget));
        break;
    case ControlPurpose::Command:
        controls.buttons[static_cast<std::size_t>(use.command)] =
            qobject_cast<QPushButton*>(&widget);
        break;
    case ControlPurpose::None:
        break;
    }
    if (row.settings.helpContext != 0) {
        controls.helpContexts.insert(&widget, row.settings.helpContext);
    }
    NameForScreenReaders(widget, use);
}

}  // namespace

QFont MainWindowFont() { return OwnFont(TableText(kWindowFontFamily), kMainWindowFontPoints); }

MainWindowControls BuildMainWindowControls(QWidget& client) {
    QCompleter lentCompleter;
    MainWindowControls controls;
    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const ControlRow& row : kMainWindowControls) {
        QWidget& container = Container(client, row.container);
        QWidget* widget = CreateWidget(row, container, lentCompleter);
        widget->setObjectName(TableText(row.name));
        widget->setGeometry(TwipsRect(row.left, row.top, row.width, row.height, &client));
        ApplyFont(*widget, row.settings.font);
        ApplyColours(*widget, row);
        Enlist(*widget, row, controls);
        if (row.kind == Box || row.kind == List || row.kind == Button) {
            tabStops.emplace_back(row.tab, widget);
        }
    }
    for (const LineRow& row : kMainWindowLines) {
        BuildLine(row, client);
    }
    ChainKeyboardOrder(std::move(tabStops));
    // Every box, list, code label, link sample and button the window works
    // through has a row of the right kind.
    for (BodyAttribute attribute : kBodyAttributes) {
        const AttributeControls& found = controls[attribute];
        Q_ASSERT(std::ranges::none_of(found.boxes, [](QLineEdit* box) { return box == nullptr; }));
        Q_ASSERT(found.list != nullptr && found.codeLabel != nullptr);
        Q_ASSERT((found.linkSample != nullptr) == (Index(attribute) >= Index(LINK)));
    }
    Q_ASSERT(std::ranges::none_of(controls.buttons,
                                  [](QPushButton* button) { return button == nullptr; }));
    return controls;
}

}  // namespace huewright
