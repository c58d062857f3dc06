// The cost of a huge paste into a component box, phase by phase: fetching
// the text from the clipboard whole as the toolkit does, and only the part a
// box holds as the boxes do, the paste by Ctrl+V, and the focus leaving the
// box; then what stays in use. Prints each phase's time and its peak memory
// above the memory in use when it began.
//
//   huge_paste_bench [MEGABYTES]    (50 unless given)
//
// On X11 (bench/run_huge_paste.sh starts an Xvfb for it) another program,
// xclip, offers the digits, as when a user pastes from elsewhere; on the
// offscreen platform the bench puts them on its own clipboard, and the fetch
// then costs nothing.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <malloc.h>

#include "ui/paste/bounded_paste.h"
#include "ui/startup/huewright_application.h"
#include "ui/windows/main_window_start.h"

namespace {

// A figure from /proc/self/status, in KiB.
long StatusKib(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')
                .first()
                .toLong();
    }
    return -1;
}

// Resets the peak resident size to the present one (Linux 4.0 and later).
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void Measure(const char* phase, const std::function<void()>& step) {
    const long before = StatusKib("VmRSS:");
    ResetPeak();
    QElapsedTimer clock;
    clock.start();
    step();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long peak = StatusKib("VmHWM:");
    std::printf("%-28s %9.1f ms   peak %8.1f MiB above the %6.1f MiB before\n", phase, ms,
                static_cast<double>(peak - before) / 1024.0, static_cast<double>(before) / 1024.0);
}

bool OfferedByAnotherProgram(QClipboard& clipboard) {
    const QMimeData* data = clipboard.mimeData();
    return !clipboard.ownsClipboard() && data != nullptr && data->hasText();
}

}  // namespace

int main(int argc, char** argv) {
    const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    if (megabytes < 1 || megabytes > 1000) {
        std::fprintf(stderr, "usage: huge_paste_bench [MEGABYTES (1 to 1000)]\n");
        return 2;
    }
    huewright::HuewrightApplication application(argc, argv);
    const auto window = huewright::StartMainWindow();
    window->show();
    // Without a window manager only a window that asks for the focus gets it.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        std::fprintf(stderr, "huge_paste_bench: the window did not become active\n");
        return 1;
    }
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const qsizetype size = megabytes * 1024 * 1024;

    QTemporaryDir folder;
    QProcess offering;
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        QFile file(folder.filePath(QStringLiteral("digits")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, '7')) != size)
            return 1;
        file.close();
        offering.start(QStringLiteral("xclip"),
                       {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                        QStringLiteral("clipboard"), QStringLiteral("-i"), file.fileName()});
        QElapsedTimer waited;
        waited.start();
        while (!OfferedByAnotherProgram(clipboard) && waited.elapsed() < 10000)
            QTest::qWait(20);
        if (!OfferedByAnotherProgram(clipboard)) {
            std::fprintf(stderr, "huge_paste_bench: xclip did not take the clipboard\n");
            return 1;
        }
        std::printf("%ld MiB of digits offered by xclip on %s\n", megabytes,
                    qgetenv("DISPLAY").constData());
    } else {
        clipboard.setText(QString(size, u'7'));
        std::printf("%ld MiB of digits on the program's own clipboard (%s): no fetch\n", megabytes,
                    qPrintable(QGuiApplication::platformName()));
    }
    malloc_trim(0);
    const long start = StatusKib("VmRSS:");

    QLineEdit& box = *window->findChild<QLineEdit*>(QStringLiteral("txtBGRed"));
    auto* next = window->findChild<QLineEdit*>(QStringLiteral("txtBGGreen"));
    const auto* codeLabel = window->findChild<QLabel*>(QStringLiteral("lblBGCOLOR1"));
    box.setFocus(Qt::TabFocusReason);
    Measure("the toolkit's whole text", [&clipboard] {
        const QString text = clipboard.text();
        std::printf("  (fetched %lld characters)\n", static_cast<long long>(text.size()));
    });
    Measure("the part a box holds", [&box] {
        const QString text =
            huewright::BoundedPaste::Text(QClipboard::Clipboard, box.maxLength()).value_or(QString());
        std::printf("  (fetched %lld characters)\n", static_cast<long long>(text.size()));
    });
    Measure("Ctrl+V in txtBGRed", [&box] {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    });
    std::printf("  (the box holds %lld characters)\n", static_cast<long long>(box.text().size()));
    Measure("focus leaves the box (Tab)", [next] {
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    });
    malloc_trim(0);
    const QString shown = box.text().size() <= 20
                              ? box.text()
                              : QStringLiteral("%1 characters").arg(box.text().size());
    std::printf(
        "afterwards: txtBGRed \"%s\", code %s, %.1f MiB more in use than before the paste\n",
        qPrintable(shown), qPrintable(codeLabel->text()),
        static_cast<double>(StatusKib("VmRSS:") - start) / 1024.0);
    offering.kill();
    offering.waitForFinished();
    return 0;
}
