#include "frm_main.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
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

#include <array>
#include <string>
#include <utility>

#include "core/body_tag.h"
#include "core/contrast.h"
#include "core/named_colour_list.h"
#include "frm_about.h"
#include "help_file_or_page.h"
#include "main_window_layout.h"
#include "named_colour_combo.h"
#include "ui/accessibility/accessible_interfaces.h"
#include "ui/looks/icon_and_wordmark.h"
#include "ui/looks/window_palette.h"
#include "version/version.h"
#include "ui/looks/window_style.h"
#include "ui/placement/centre_on_screen.h"
#include "ui/placement/twips.h"

namespace huewright {

namespace {

const QString kCaption = QStringLiteral("Tagora Huewright " HUEWRIGHT_CAPTION_VERSION);
const QString kHelpFile = QStringLiteral("HUEWRT.HLP");

constexpr std::array<BodyAttribute, 3> kLinkAttributes{BodyAttribute::LINK, BodyAttribute::ALINK,
                                                       BodyAttribute::VLINK};

bool IsEnterPress(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SetReadout(QLabel& label, const std::string& readout) {
    ShowContrastReadout(label, QString::fromStdString(readout));
}

void SetColour(QWidget& widget, QPalette::ColorRole role, std::int32_t packedColour) {
    const Rgb rgb = UnpackColour(packedColour);
    QPalette palette = widget.palette();
    palette.setColor(role, QColor(rgb.red, rgb.green, rgb.blue));
    widget.setPalette(palette);
}

}  // namespace

// The help is made once the window is: it keeps the window as the owner of
// the help window it may open.
FrmMain::FrmMain() : FrmMain(nullptr) { help = std::make_unique<HelpFileOrPage>(*this); }

FrmMain::FrmMain(std::unique_ptr<F1Help> help) : help(std::move(help)) {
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
    client->setFixedSize(
        TwipsRect(0, 0, kMainWindowClient.width, kMainWindowClient.height, client).size());
    controls = BuildMainWindowControls(*client);

    bar = new QMenuBar(this);
    // No wider than the client area even where the window is made wider:
    // the bar's lower edge would run on across the forced width.
    bar->setMaximumWidth(client->width());
    QAction* aboutItem = bar->addAction(QStringLiteral("&About"));
    aboutItem->setObjectName(QStringLiteral("mnuAbout"));
    // The menu bar's strip on top, the client area below it, and the window
    // exactly their size.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(bar);
    // Where a window manager or compositor forces a larger size (maximised,
    // full screen), the controls keep their place at the top left, as laid
    // out, rather than the layout's default of centring the fixed-size area
    // in the height it is given.
    frame->addWidget(client, 0, Qt::AlignLeft | Qt::AlignTop);
    frame->setSizeConstraint(QLayout::SetFixedSize);

    WireControls(*aboutItem);
    StartUp();
}

FrmMain::~FrmMain() = default;

void FrmMain::WireControls(QAction& aboutItem) {
    for (BodyAttribute attribute : kBodyAttributes) {
        const AttributeControls& row = controls[attribute];
        for (ColourComponent component : kColourComponents) {
            QLineEdit& box = *row.boxes[Index(component)];
            focusLeave.Watch(box, [this, attribute, component] { LeaveBox(attribute, component); });
            box.installEventFilter(this);
        }
        focusLeave.Watch(*row.list, [this, attribute] { LeaveList(attribute); });
        row.list->installEventFilter(this);
    }

    const std::array<std::pair<ButtonCommand, void (FrmMain::*)()>, 3> commands{{
        {ButtonCommand::CopyCode, &FrmMain::CopyCode},
        {ButtonCommand::ResetDefaults, &FrmMain::ResetDefaults},
        {ButtonCommand::Quit, &FrmMain::Quit},
    }};
    for (const auto& [command, action] : commands) {
        // Captured by a copy of its own: clang 14, which the tidy check parses
        // with, cannot capture a structured binding as C++20 allows.
        connect(controls[command], &QPushButton::clicked, this,
                [this, action = action] { ActivateButton(action); });
    }
    connect(&aboutItem, &QAction::triggered, this, [this] {
        // The menu bar would keep the item highlighted, and so tell screen
        // readers it has the focus, until this returns with the window closed.
        bar->setActiveAction(nullptr);
        ShowAboutWindow(this);
    });

    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &FrmMain::OpenHelp);
}

void FrmMain::StartUp() {
    // The layout fixes the window's size only when it first runs.
    layout()->activate();
    CentreOnScreen(*this);
    colours.ApplyDefaults();
    for (BodyAttribute attribute : kBodyAttributes) {
        NamedColourCombo list(*controls[attribute].list);
        FillNamedColourList(attribute, list);
    }
    controls[BodyAttribute::BGCOLOR].boxes[Index(ColourComponent::Red)]->setFocus(
        Qt::OtherFocusReason);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterPress(*event)) {
        controls[ButtonCommand::CopyCode]->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMain::ShowAttributeCode(BodyAttribute attribute, std::string_view code) {
    const QString text = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    QLabel& label = *controls[attribute].codeLabel;
    label.setText(text);
    DescribeCode(label, text);
}

void FrmMain::ShowComponentText(BodyAttribute attribute, ColourComponent component,
                                std::string_view text) {
    controls[attribute].boxes[Index(component)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void FrmMain::PaintPreview(BodyAttribute attribute, std::int32_t packedColour) {
    switch (attribute) {
    case BodyAttribute::BGCOLOR:
        for (QLabel* sample : controls.textSamples) {
            SetColour(*sample, QPalette::Window, packedColour);
        }
        for (BodyAttribute link : kLinkAttributes) {
            SetColour(*controls[link].linkSample, QPalette::Window, packedColour);
        }
        break;
    case BodyAttribute::TEXT:
        for (QLabel* sample : controls.textSamples) {
            SetColour(*sample, QPalette::WindowText, packedColour);
        }
        break;
    case BodyAttribute::LINK:
    case BodyAttribute::ALINK:
    case BodyAttribute::VLINK:
        SetColour(*controls[attribute].linkSample, QPalette::WindowText, packedColour);
        break;
    }
    ShowContrast(attribute);
}

void FrmMain::ShowContrast(BodyAttribute painted) {
    // Only the readouts that depend on the colour just painted are redone:
    // the background and the text colour reach every link's readout, a
    // link's colour its own. The colour set stores each colour before it
    // has it painted, so its colours are the ones on screen.
    const auto colour = [this](BodyAttribute attribute) {
        return colours.Colour(attribute).packedColour;
    };
    const bool everyLabel = painted == BodyAttribute::BGCOLOR || painted == BodyAttribute::TEXT;
    if (everyLabel) {
        const std::string readout =
            DescribeTextContrast(colour(BodyAttribute::TEXT), colour(BodyAttribute::BGCOLOR));
        for (QLabel* sample : controls.textSamples) {
            SetReadout(*sample, readout);
        }
    }
    for (BodyAttribute link : kLinkAttributes) {
        if (everyLabel || painted == link) {
            SetReadout(*controls[link].linkSample,
                       DescribeLinkContrast(colour(link), colour(BodyAttribute::BGCOLOR),
                                            colour(BodyAttribute::TEXT)));
        }
    }
}

void FrmMain::LeaveBox(BodyAttribute attribute, ColourComponent component) {
    // UTF-8 keeps whatever was typed intact on its way back into the box
    // when the core rejects it.
    const QByteArray text = controls[attribute].boxes[Index(component)]->text().toUtf8();
    colours.SetComponentText(
        attribute, component,
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void FrmMain::LeaveList(BodyAttribute attribute) {
    const NamedColourCombo list(*controls[attribute].list);
    SelectNamedColour(colours, attribute, list.SelectedPosition());
}

void FrmMain::ActivateButton(void (FrmMain::*action)()) {
    // A click has already moved the focus here and applied the box or list it
    // left; Enter and the access keys leave the focus where it is, so what was
    // typed there is applied first, just the same.
    focusLeave.RunFor(focusWidget());
    (this->*action)();
}

void FrmMain::CopyCode() { CopyCodeToClipboard(colours, clipboard); }

void FrmMain::ResetDefaults() {
    colours.ApplyDefaults();
    // ALINK first, then the others in their usual order: the order in which
    // the window has always put its lists back, which is not ApplyDefaults'
    // refresh order (ALINK, BGCOLOR, LINK, TEXT, VLINK) either. Selecting
    // from the program runs no handling, so no order shows on screen; but a
    // list whose entry changes tells screen readers of its new value (Qt's
    // value-change event), and those come in this order.
    for (BodyAttribute attribute :
         {BodyAttribute::ALINK, BodyAttribute::BGCOLOR, BodyAttribute::TEXT, BodyAttribute::LINK,
          BodyAttribute::VLINK}) {
        NamedColourCombo(*controls[attribute].list).SelectPosition(0);
    }
}

void FrmMain::Quit() { QCoreApplication::quit(); }

void FrmMain::OpenHelp() {
    const int context = controls.helpContexts.value(focusWidget(), kWindowHelpContext);
    help->Open(kHelpFile, context);
}

}  // namespace huewright
