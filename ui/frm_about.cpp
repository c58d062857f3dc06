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

struct LabelRow {
    QLabel* FrmAbout::*member;
    const char* name;
    int left, top, width, height;
    const char* caption;
    bool titleFont;
    bool groundBackground;
};

// In creation order; each label lies above the ones before it.
constexpr std::array<LabelRow, 5> kLabels{{
    {&FrmAbout::Label5, "Label5", 2040, 600, 1935, 375, "Huewright v1.0", true, false},
    {&FrmAbout::Label4, "Label4", 480, 1680, 3255, 255, "Copyright (C) 2026 Huewright", false, false},
    {&FrmAbout::Label3, "Label3", 240, 1320, 3855, 255, "Written by the Huewright developers", false,
     false},
    {&FrmAbout::Label2, "Label2", 240, 1080, 3855, 255, "Developed for use with the Tagora only",
     false, false},
    {&FrmAbout::Label1, "Label1", 2040, 240, 1935, 375, "The", true, true},
}};

QFont TitleFont() {
    // MS Sans Serif is a Windows face. Where it is missing, Liberation Sans is
    // narrow enough in bold for "Huewright v1.0" to fit its label whole; the
    // generic sans serif is the last resort.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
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

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(480, 240, 1470, 735, this));
    Picture1->setPixmap(WordmarkPixmap());
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // It takes the focus, so a screen reader needs something to say for it.
    Picture1->setAccessibleName(QStringLiteral("Tagora wordmark"));
    FillWithGround(*Picture1);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(1560, 2040, 1215, 495, this));
    // Neither default nor auto-default: a dialog that has no default button
    // makes its first auto-default button the default when it is shown, and
    // Enter would then press OK from anywhere. keyPressEvent gives Enter to
    // the focused button instead.
    cmdOK->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    for (const LabelRow& row : kLabels) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setGeometry(TwipsRect(row.left, row.top, row.width, row.height, this));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (row.titleFont) {
            label->setFont(TitleFont());
        }
        if (row.groundBackground) {
            FillWithGround(*label);
        }
        this->*row.member = label;
    }

    setTabOrder(cmdOK, Picture1);
    cmdOK->setFocus(Qt::OtherFocusReason);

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
