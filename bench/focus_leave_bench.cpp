// The cost of one focus-leave handling: a typed value in a component box,
// taken when the focus moves on, up to the repainted preview.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/windows/frm_main.h"

namespace {

void LeaveTypedBox(benchmark::State& state) {
    huewright::FrmMain window;
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto* typed = window.findChild<QLineEdit*>(QStringLiteral("txtBGRed"));
    auto* next = window.findChild<QLineEdit*>(QStringLiteral("txtBGGreen"));
    int value = 0;
    for (auto _ : state) {
        typed->setFocus(Qt::TabFocusReason);
        typed->setText(QString::number(value));
        value = (value + 1) % 256;
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();  // the repaint of the preview
    }
}
BENCHMARK(LeaveTypedBox);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
