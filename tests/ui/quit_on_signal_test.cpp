#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "ui/quit_on_signal.h"

using namespace huewright;

namespace {

// Each case runs in a child process of this executable: a signal's default
// action ends the whole process, which is what is to be seen.
//   --child SIGNAL            one signal while the loop runs
//   --child SIGNAL SECOND     a second one during a long wait after the loop,
//                             as the clipboard's hand-over waits
//   --child-ignoring SIGNAL   the signal ignored from the start
int RunChild(int argc, char** argv) {
    const bool ignoring = std::string_view(argv[1]) == "--child-ignoring";
    const int first = std::atoi(argv[2]);
    const int second = argc > 3 ? std::atoi(argv[3]) : 0;
    // As from a terminal, whatever the test was started from: a shell's
    // background job, for one, starts with SIGINT ignored.
    std::signal(first, ignoring ? SIG_IGN : SIG_DFL);
    if (second != 0) {
        std::signal(second, SIG_DFL);
    }
    QCoreApplication application(argc, argv);
    const QuitOnSignal quitOnSignal;
    QTimer::singleShot(0, &application, [first] { std::raise(first); });
    // Bounds a loop that the signal did not end: soon where that is expected,
    // beyond the parent's limit where it would be a fault.
    QTimer::singleShot(ignoring ? 300 : 2000, &application, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("loop ended by %d\n", quitOnSignal.Received());
    std::fflush(stdout);
    if (second != 0) {
        QEventLoop handOver;
        QTimer::singleShot(0, &handOver, [second] { std::raise(second); });
        QTimer::singleShot(10000, &handOver, &QEventLoop::quit);
        handOver.exec();
        std::printf("the hand-over ran to its end\n");
        std::fflush(stdout);
    }
    quitOnSignal.EndBySignalReceived();
    std::printf("returned normally\n");
    return 0;
}

}  // namespace

class QuitOnSignalTest : public QObject {
    Q_OBJECT

private slots:
    void endsTheLoopThenTheProcess_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("endingSignal");  // 0: a normal exit with status 0

        const auto number = [](int signal) { return QString::number(signal); };
        for (const auto& [name, signal] :
             {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT},
              std::pair{"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s ends the loop, then the process by it", name)
                << QStringList{"--child", number(signal)}
                << QStringLiteral("loop ended by %1\n").arg(signal) << signal;
            QTest::addRow("%s ignored from the start stays ignored", name)
                << QStringList{"--child-ignoring", number(signal)}
                << QStringLiteral("loop ended by 0\nreturned normally\n") << 0;
        }
        QTest::newRow("a second signal ends the hand-over at once")
            << QStringList{"--child", number(SIGTERM), number(SIGINT)}
            << QStringLiteral("loop ended by %1\n").arg(SIGTERM) << SIGINT;
        QTest::newRow("the same signal twice ends the hand-over at once")
            << QStringList{"--child", number(SIGHUP), number(SIGHUP)}
            << QStringLiteral("loop ended by %1\n").arg(SIGHUP) << SIGHUP;
    }

    void endsTheLoopThenTheProcess() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(int, endingSignal);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForStarted(5000));
        QVERIFY2(child.waitForFinished(8000), "the child did not end");
        // Far below the hand-over's ten seconds and the loop's own bound.
        QVERIFY2(clock.elapsed() < 1900, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), output);
        if (endingSignal == 0) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QCOMPARE(child.exitCode(), endingSignal);
        }
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && std::strncmp(argv[1], "--child", 7) == 0) {
        return RunChild(argc, argv);
    }
    QCoreApplication application(argc, argv);
    QuitOnSignalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quit_on_signal_test.moc"
