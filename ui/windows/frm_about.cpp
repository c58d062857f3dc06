#include "frm_about.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "modal_focus.h"
#include "ui/accessibility/accessible_interfaces.h"
#include "ui/control_table/control_table.h"
#include "ui/looks/icon_and_wordmark.h"
#include "ui/looks/own_font.h"
#include "ui/looks/window_palette.h"
#include "ui/looks/window_style.h"
#include "ui/placement/centre_on_screen.h"
#include "ui/placement/twips.h"
#include "version/version.h"

namespace huewright {

namespace {

// Picture, box and window share this grey, so the embossed lettering seems to
// stand on the window itself.
constexpr std::string_view kGround = "#C0C0C0";

// The labels and the button are in kWindowFontFamily at this size. The
// window's layout was drawn for an 8 point system font, and its lines are
// measured to hold their texts in it; a desktop font of its own size would
// cut them.
constexpr double kAboutFontPoints = 8.0;
constexpr double kTitleFontPoints = 13.5;

constexpr ClientSize kAboutClient{4230, 2730};

using enum ControlKind;

// "The" is filled with the ground, as the picture is: it lies over the top of
// the title (Label5), created before it, and must cover what lies beneath.
constexpr ControlSettings kOnGround{.background = kGround};
constexpr ControlSettings kTitle{.font = ControlFont::Title};
constexpr ControlSettings kTitleOnGround{.background = kGround, .font = ControlFont::Title};

// In creation order; each control lies above the ones before it.
// clang-format off
constexpr std::array<ControlRow, 7> kAboutControls{{
    // name       kind     container  left   top  width height  caption                                    settings        tab  for
    {"Picture1", Picture, "",          480,  240, 1470,  735, "",                                          kOnGround,        1, {}},
    {"cmdOK",    Button,  "",         1560, 2040, 1215,  495, "&OK",                                       {},               0, {}},
    {"Label5",   Label,   "",         2040,  600, 1935,  375, "Huewright " HUEWRIGHT_CAPTION_VERSION,      kTitle,           6, {}},
    {"Label4",   Label,   "",          480, 1680, 3255,  255, "Copyright (C) 2026 Huewright",              {},               5, {}},
    {"Label3",   Label,   "",          240, 1320, 3855,  255, "Written by the Huewright developers",       {},               4, {}},
    {"Label2",   Label,   "",          240, 1080, 3855,  255, "Developed for use with the Tagora only",    {},               3, {}},
    {"Label1",   Label,   "",         2040,  240, 1935,  375, "The",                                       kTitleOnGround,   2, {}},
}};
// clang-format on

QFont TitleFont() {
    // MS Sans Serif is a Windows face. Where it is missing, Liberation Sans is
    // narrow enough in bold for the title to fit its label whole; the
    // generic sans serif is the last resort.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (installed.contains(family)) {
            return OwnFont(family, kTitleFontPoints, QFont::Bold);
        }
    }
    QFont font = OwnFont(QStringLiteral("Sans Serif"), kTitleFontPoints, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void FillWith(QWidget& widget, std::string_view colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor::fromString(TableText(colour)));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace

FrmAbout::FrmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About the Huewright " HUEWRIGHT_CAPTION_VERSION));
    setWindowIcon(PaletteIcon());
    setWindowModality(Qt::ApplicationModal);
    UseWindowStyle();
    InstallAccessibleInterfaces();
    setPalette(WindowPalette());
    setFont(OwnFont(TableText(kWindowFontFamily), kAboutFontPoints));
    FillWith(*this, kGround);
    setFixedSize(TwipsToPixels(kAboutClient.width, this), TwipsToPixels(kAboutClient.height, this));

    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const ControlRow& row : kAboutControls) {
        QWidget* control = nullptr;
        switch (row.kind) {
        case Picture: {
            auto* picture = new QLabel(this);
            picture->setPixmap(WordmarkPixmap());
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setFocusPolicy(Qt::StrongFocus);
            NameWordmark(*picture);
            control = picture;
            break;
        }
        case Button: {
            auto* ok = new QPushButton(TableText(row.caption), this);
            // Neither default nor auto-default: a dialog that has no default
            // button makes its first auto-default button the default when it
            // is shown, and Enter would then press OK from anywhere.
            // keyPressEvent gives Enter to the focused button instead.
            ok->setAutoDefault(false);
            connect(ok, &QPushButton::clicked, this, &QDialog::accept);
            control = ok;
            break;
        }
        case Label: {
            auto* label = new QLabel(TableText(row.caption), this);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (row.settings.font == ControlFont::Title) {
                label->setFont(TitleFont());
            }
            control = label;
            break;
        }
        case Frame:
        case List:
        case Box:
            Q_ASSERT(false);  // the About window has none
            continue;
        }
        if (!row.settings.background.empty()) {
            FillWith(*control, row.settings.background);
        }
        control->setObjectName(TableText(row.name));
        control->setGeometry(TwipsRect(row.left, row.top, row.width, row.height, this));
        if (control->focusPolicy() != Qt::NoFocus) {
            tabStops.emplace_back(row.tab, control);
        }
    }

    ChainKeyboardOrder(std::move(tabStops))->setFocus(Qt::OtherFocusReason);

    // The outer frame's size is known only once the platform window exists.
    winId();
    CentreOnScreen(*this);
}

void FrmAbout::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button, so the key a dialog takes for one closes nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowAboutWindow(QWidget* owner) {
    // Guarded, in case the owner goes first and takes the window with it.
    QPointer<FrmAbout> window = new FrmAbout(owner);
    // Desktops that offer minimise on every dialog whatever its hints (KWin,
    // openbox) can hide the About window and leave its owner blocked, and
    // Wayland compositors let the user activate the blocked owner, whose
    // keys then go nowhere. Whenever the owner becomes active while the
    // About window is open, the About window comes back over it and takes
    // the keyboard instead. On Wayland Qt 6.4 is never told of a minimise,
    // and asks the compositor to activate the window through xdg-activation.
    if (owner != nullptr) {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, window,
                         [owner, window](QWindow* focused) {
                             // Not as it closes, when the owner takes the focus back.
                             if (focused == nullptr || focused != owner->window()->windowHandle() ||
                                 !window->isVisible()) {
                                 return;
                             }
                             if (window->isMinimized()) {
                                 window->showNormal();
                             }
                             window->raise();
                             window->activateWindow();
                         });
    }
    {
        const ModalFocus keyboard(*window, owner);
        window->exec();
        delete window;
    }
}

}  // namespace huewright
