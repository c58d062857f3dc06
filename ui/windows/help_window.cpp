#include "help_window.h"

#include <QFile>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>
#include <vector>

#include "ui/accessibility/accessible_interfaces.h"
#include "ui/control_table/control_table.h"
#include "ui/looks/icon_and_wordmark.h"
#include "ui/looks/own_font.h"
#include "ui/looks/window_palette.h"
#include "ui/looks/window_style.h"
#include "ui/placement/centre_on_screen.h"
#include "ui/placement/twips.h"

namespace huewright {

namespace {

// A reading size rather than the fixed windows' layout sizes: nothing here
// must fit a drawn place, and the page scrolls.
constexpr double kPagePoints = 9.0;
// The code spans' face, from the same family as the windows' own.
const QString kCodeFamily = QStringLiteral("Liberation Mono");

// Wide enough for the key table's first column and a readable second one at
// kPagePoints; the page scrolls for the rest.
constexpr ClientSize kHelpClient{7200, 5760};
// Between the page's text and the view's edges.
constexpr int kPageMargin = 120;

// Qt 6.4's Markdown reader gives code spans the desktop's fixed-pitch font
// (QFontDatabase::systemFont(FixedFont)), whatever the document's own, so a
// desktop font would reach the page through them. Each such span is given
// the windows' own monospaced face at the page's size instead.
void OwnCodeFont(QTextDocument& document) {
    std::vector<std::pair<int, int>> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            if (fragment.isValid() && fragment.charFormat().fontFixedPitch()) {
                spans.emplace_back(fragment.position(), fragment.length());
            }
        }
    }
    QTextCharFormat code;
    code.setFont(OwnFont(kCodeFamily, kPagePoints), QTextCharFormat::FontPropertiesAll);
    code.setFontFixedPitch(true);
    for (const auto& [position, length] : spans) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(code);
    }
}

// No larger than the monitor it opens on, its frame included as far as the
// platform knows it before the window is shown, so that at a high DPI on a
// small screen the page scrolls rather than running off the monitor.
void FitMonitor(QWidget& window, const QWidget* owner) {
    const QScreen* monitor = owner != nullptr ? owner->screen() : window.screen();
    if (monitor == nullptr) {
        return;
    }
    const QMargins frame = window.windowHandle()->frameMargins();
    const QSize room = monitor->availableGeometry().size().shrunkBy(frame);
    window.resize(window.size().boundedTo(room));
}

}  // namespace

QString HelpPageMarkdown() {
    QFile page(QString::fromUtf16(kHelpPageResource));
    if (!page.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(page.readAll());
}

HelpWindow::HelpWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QString::fromUtf16(kHelpWindowTitle));
    setWindowIcon(PaletteIcon());
    setModal(false);
    UseWindowStyle();
    InstallAccessibleInterfaces();
    setPalette(WindowPalette());
    setFont(OwnFont(TableText(kWindowFontFamily), kPagePoints));
    resize(TwipsToPixels(kHelpClient.width, this), TwipsToPixels(kHelpClient.height, this));

    view = new QTextBrowser(this);
    view->setObjectName(QStringLiteral("txtHelpPage"));
    // Nothing on the page leads anywhere: no link is followed, in the window
    // or in the desktop's browser.
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    view->setMarkdown(HelpPageMarkdown());
    view->document()->setDocumentMargin(TwipsToPixels(kPageMargin, this));
    OwnCodeFont(*view->document());
    NameHelpPage(*view);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(view);

    // The keyboard starts in the page. A text browser keeps no keyboard
    // caret, so the arrow keys and Page Up and Page Down scroll the page
    // itself, as a reader expects of a read-only page.
    view->setFocus(Qt::OtherFocusReason);

    // The outer frame's size is known only once the platform window exists.
    winId();
    FitMonitor(*this, owner);
    CentreOnScreen(*this);
}

HelpWindow& ShowHelpWindow(QWidget& owner) {
    auto* window = owner.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new HelpWindow(&owner);
    }
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

}  // namespace huewright
