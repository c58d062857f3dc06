#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "ui/windows/frm_about.h"

namespace huewright::testing {

// A control of the About window, found by its name.
template <typename Control = QWidget>
Control* AboutControl(const FrmAbout& about, const char* name) {
    auto* control = about.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        qFatal("the About window has no %s", name);
    }
    return control;
}

// Runs `act` on the About window that `open` shows modally, once the window
// is active, then closes it if `act` left it open. Polling starts before
// `open` is called, since an opening through exec() returns only after the
// window has gone; an opening that returns at once is waited for. When no
// modal About window comes within five seconds, any visible one is closed,
// so that a wrong opening fails the test rather than hanging it. Returns
// whether the window came.
inline bool WithModalAbout(const std::function<void()>& open,
                           const std::function<void(FrmAbout&)>& act) {
    bool found = false;
    bool done = false;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QPointer<FrmAbout> about = qobject_cast<FrmAbout*>(QApplication::activeModalWidget());
        if (about == nullptr || !about->isVisible()) {
            if (waited.elapsed() > 5000) {
                poll.stop();
                done = true;
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (auto* stray = qobject_cast<FrmAbout*>(window);
                        stray && stray->isVisible()) {
                        stray->done(QDialog::Rejected);
                    }
                }
            }
            return;
        }
        poll.stop();
        found = true;
        if (QTest::qWaitForWindowActive(about)) {
            act(*about);
        }
        if (about != nullptr && about->isVisible()) {
            about->done(QDialog::Rejected);
        }
        done = true;
    });
    poll.start();
    open();
    (void)QTest::qWaitFor([&] { return done; }, 6000);
    poll.stop();
    return found;
}

}  // namespace huewright::testing
