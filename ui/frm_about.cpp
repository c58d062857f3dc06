#include "frm_about.h"

#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include <array>

#include "accessible_interfaces.h"
#include "centre_on_screen.h"
#include "fixed_font.h"
#include "pictures.h"
#include "twips.h"
#include "window_palette.h"
#include "window_style.h"

namespace huewright {

namespace {

// Picture, box and window share this grey, so the embossed lettering seems to
// stand on the window itself.
const QColor kGround(0xC0, 0xC0, 0xC0);

// The font of the labels and the button. The window's layout was drawn for
// an 8 point system font, and its lines are measured to hold their texts in
// it; a desktop font of its own size would cut them.
const QString kWindowFontFamily = QStringLiteral("Liberation Sans");
constexpr double kWindowFontPoints = 8.0;
constexpr double kTitleFontPoints = 13.5;

constexpr int kClientWidth = 4230;
constexpr int kClientHeight = 2730;

enum class AboutKind { Picture, Button, Label };

// How a row's control looks beyond its kind: the title's font, and the grey
// ground behind it where it must cover what lies beneath.
enum class AboutLook { Plain, Title, TitleOnGround };

struct AboutRow {
    const char* name;
    AboutKind kind;
    int left, top, width, height;
    const char* caption;
    AboutLook look;
};

// In creation order; each control lies above the ones before it.
// clang-format off
constexpr std::array<AboutRow, 7> kAboutControls{{
    // name       kind                  left   top  width height  caption                                    look
    {"Picture1", AboutKind::Picture,    480,  240, 1470,  735, "",                                          AboutLook::Plain},
    {"cmdOK",    AboutKind::Button,    1560, 2040, 1215,  495, "&OK",                                       AboutLook::Plain},
    {"Label5",   AboutKind::Label,     2040,  600, 1935,  375, "Huewright v1.0",                            AboutLook::Title},
    {"Label4",   AboutKind::Label,      480, 1680, 3255,  255, "Copyright (C) 2026 Huewright",              AboutLook::Plain},
    {"Label3",   AboutKind::Label,      240, 1320, 3855,  255, "Written by the Huewright developers",       AboutLook::Plain},
    {"Label2",   AboutKind::Label,      240, 1080, 3855,  255, "Developed for use with the Tagora only",    AboutLook::Plain},
    {"Label1",   AboutKind::Label,     2040,  240, 1935,  375, "The",                                       AboutLook::TitleOnGround},
}};
// clang-format on

QFont TitleFont() {
    // MS Sans Serif is a Windows face. Where it is missing, Liberation Sans is
    // narrow enough in bold for "Huewright v1.0" to fit its label whole; the
    // generic sans serif is the last resort.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (installed.contains(family)) {
            return FixedFont(family, kTitleFontPoints, QFont::Bold);
        }
    }
    QFont font = FixedFont(QStringLiteral("Sans Serif"), kTitleFontPoints, QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void FillWithGround(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, kGround);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace

FrmAbout::FrmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About the Huewright v1.0"));
    setWindowIcon(PaletteIcon());
    setWindowModality(Qt::ApplicationModal);
    UseWindowStyle();
    InstallAccessibleInterfaces();
    setPalette(WindowPalette());
    setFont(FixedFont(kWindowFontFamily, kWindowFontPoints));
    FillWithGround(*this);
    setFixedSize(TwipsToPixels(kClientWidth, this), TwipsToPixels(kClientHeight, this));

    QLabel* picture = nullptr;
    QPushButton* ok = nullptr;
    for (const AboutRow& row : kAboutControls) {
        QWidget* control = nullptr;
        switch (row.kind) {
        case AboutKind::Picture:
            picture = new QLabel(this);
            picture->setPixmap(WordmarkPixmap());
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setFocusPolicy(Qt::StrongFocus);
            // It takes the focus, so a screen reader needs something to say for it.
            picture->setAccessibleName(QStringLiteral("Tagora wordmark"));
            FillWithGround(*picture);
            control = picture;
            break;
        case AboutKind::Button:
            ok = new QPushButton(QString::fromLatin1(row.caption), this);
            // Neither default nor auto-default: a dialog that has no default
            // button makes its first auto-default button the default when it
            // is shown, and Enter would then press OK from anywhere.
            // keyPressEvent gives Enter to the focused button instead.
            ok->setAutoDefault(false);
            connect(ok, &QPushButton::clicked, this, &QDialog::accept);
            control = ok;
            break;
        case AboutKind::Label: {
            auto* label = new QLabel(QString::fromLatin1(row.caption), this);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (row.look != AboutLook::Plain) {
                label->setFont(TitleFont());
            }
            if (row.look == AboutLook::TitleOnGround) {
                FillWithGround(*label);
            }
            control = label;
            break;
        }
        }
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(TwipsRect(row.left, row.top, row.width, row.height, this));
    }

    setTabOrder(ok, picture);
    ok->setFocus(Qt::OtherFocusReason);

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
    window->exec();
    delete window;
}

}  // namespace huewright
