#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ui/exit/quit_on_signal.h"

using namespace huewright;
using namespace std::chrono_literals;

namespace {

// How long the child's hand-over takes when it can finish.
constexpr auto kHandOver = 300ms;

std::vector<int> SignalList(std::string_view text) {
    std::vector<int> numbers;
    while (!text.empty()) {
        const auto comma = text.find(',');
        numbers.push_back(std::atoi(std::string(text.substr(0, comma)).c_str()));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return numbers;
}

void SendAll(const std::vector<int>& numbers) {
    for (const int signal : numbers) {
        ::kill(::getpid(), signal);
    }
}

// Each case runs in a child process of this executable: a signal's default
// action ends the whole process, which is what is to be seen. Its arguments
// after --child:
//   ignore=N      N is ignored from the start
//   block=N       N is blocked from the start, as by a launcher
//   forge=V       during the hand-over, the first signal again, sent as the
//                 bound's timer would send it (si_code SI_TIMER) with V as
//                 its si_value, as any process of the user's may
//   loop=A,B,...  sent in a row, as from outside, while the event loop runs
//   storm=A,B,... sent over and over from another thread, a millisecond
//                 apart, from the start of the hand-over until the process ends
//   stuck         the hand-over never finishes, as one waiting on a server
//                 that stopped answering
int RunChild(int argc, char** argv) {
    int ignored = 0;
    int blocked = 0;
    std::optional<long> forged;
    std::vector<int> loop;
    std::vector<int> storm;
    bool stuck = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("ignore=")) {
            ignored = std::atoi(argv[i] + 7);
        } else if (argument.starts_with("block=")) {
            blocked = std::atoi(argv[i] + 6);
        } else if (argument.starts_with("forge=")) {
            forged = std::atol(argv[i] + 6);
        } else if (argument.starts_with("loop=")) {
            loop = SignalList(argument.substr(5));
        } else if (argument.starts_with("storm=")) {
            storm = SignalList(argument.substr(6));
        } else if (argument == "stuck") {
            stuck = true;
        }
    }
    // As from a terminal, whatever the test was started from: a shell's
    // background job, for one, starts with SIGINT ignored.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
    }
    sigset_t mask;
    sigemptyset(&mask);
    if (blocked != 0) {
        sigaddset(&mask, blocked);
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    QCoreApplication application(argc, argv);
    const QuitOnSignal quitOnSignal;
    QTimer::singleShot(0, &application, [&loop] { SendAll(loop); });
    // Bounds a loop that no signal ended: soon where that is expected,
    // beyond the parent's limit where it would be a fault.
    const bool loopMayEnd = loop.size() == 1 && loop.front() == ignored;
    QTimer::singleShot(loopMayEnd ? 300 : 2500, &application, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("loop ended by %d\n", quitOnSignal.Received());
    std::fflush(stdout);

    if (!storm.empty()) {
        std::thread([storm] {
            for (;;) {
                for (const int signal : storm) {
                    ::kill(::getpid(), signal);
                    std::this_thread::sleep_for(1ms);
                }
            }
        }).detach();
    }
    if (forged && quitOnSignal.Received() != 0) {
        siginfo_t info{};
        info.si_signo = quitOnSignal.Received();
        info.si_code = SI_TIMER;
        info.si_value.sival_ptr = reinterpret_cast<void*>(*forged);
        ::syscall(SYS_rt_sigqueueinfo, ::getpid(), info.si_signo, &info);
    }
    if (stuck) {
        std::this_thread::sleep_for(10s);
    } else {
        QEventLoop handOver;
        QTimer::singleShot(kHandOver, &handOver, &QEventLoop::quit);
        handOver.exec();
    }
    std::printf("the hand-over ran to its end\n");
    std::fflush(stdout);
    quitOnSignal.EndBySignalReceived();
    std::printf("returned normally\n");
    std::fflush(stdout);
    // A storm still running would end the process by its default action.
    std::_Exit(0);
}

QString List(std::initializer_list<int> numbers) {
    QStringList texts;
    for (const int signal : numbers) {
        texts << QString::number(signal);
    }
    return texts.join(QLatin1Char(','));
}

}  // namespace

class QuitOnSignalTest : public QObject {
    Q_OBJECT

private slots:
    void endsTheLoopThenTheProcessByTheFirst_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("endingSignal");  // 0: a normal exit with status 0

        const QString ranToItsEnd = QStringLiteral("the hand-over ran to its end\n");
        const auto endedBy = [&ranToItsEnd](int signal) {
            return QStringLiteral("loop ended by %1\n").arg(signal) + ranToItsEnd;
        };
        for (const auto& [name, signal] :
             {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGINT", SIGINT},
              std::pair{"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s ends the loop, then the process by it", name)
                << QStringList{"loop=" + List({signal})} << endedBy(signal) << signal;
            QTest::addRow("%s ignored from the start stays ignored", name)
                << QStringList{"ignore=" + List({signal}), "loop=" + List({signal})}
                << QStringLiteral("loop ended by 0\n") + ranToItsEnd +
                       QStringLiteral("returned normally\n")
                << 0;
            QTest::addRow("%s blocked from the start is unblocked", name)
                << QStringList{"block=" + List({signal}), "loop=" + List({signal})}
                << endedBy(signal) << signal;
        }
        // A second signal made to look like the bound's timer: with no
        // value, or a guessed one.
        for (const auto& [name, value] :
             {std::pair{"no value", "0"}, std::pair{"a guessed value", "1"},
              std::pair{"all ones", "-1"}}) {
            QTest::addRow("a forged timer signal with %s is not the bound", name)
                << QStringList{"loop=" + List({SIGTERM}), QStringLiteral("forge=") + value}
                << endedBy(SIGTERM) << SIGTERM;
        }
        // A terminal closing: the shell's SIGHUP, then the kernel's.
        QTest::newRow("the same signal twice in a row")
            << QStringList{"loop=" + List({SIGHUP, SIGHUP})} << endedBy(SIGHUP) << SIGHUP;
        QTest::newRow("SIGTERM, then SIGHUP during the hand-over")
            << QStringList{"loop=" + List({SIGTERM}), "storm=" + List({SIGHUP})}
            << endedBy(SIGTERM) << SIGTERM;
        QTest::newRow("the same signal again during the hand-over")
            << QStringList{"loop=" + List({SIGINT}), "storm=" + List({SIGINT})} << endedBy(SIGINT)
            << SIGINT;
        constexpr std::array<int, 3> cycle{SIGINT, SIGTERM, SIGHUP};
        QStringList mixed;
        for (std::size_t i = 0; i < 100; ++i) {
            mixed << QString::number(cycle[i % cycle.size()]);
        }
        QTest::newRow("100 mixed signals in a row")
            << QStringList{"loop=" + mixed.join(QLatin1Char(','))} << endedBy(SIGINT) << SIGINT;
        QTest::newRow("mixed signals in a row, then a storm to the end")
            << QStringList{"loop=" + List({SIGHUP, SIGTERM, SIGINT, SIGHUP}),
                           "storm=" + List({SIGTERM, SIGINT, SIGHUP, SIGINT})}
            << endedBy(SIGHUP) << SIGHUP;
        QTest::newRow("an ignored signal in the storm stays ignored")
            << QStringList{"ignore=" + List({SIGINT}), "loop=" + List({SIGINT, SIGTERM, SIGINT}),
                           "storm=" + List({SIGINT, SIGHUP})}
            << endedBy(SIGTERM) << SIGTERM;
    }

    void endsTheLoopThenTheProcessByTheFirst() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(int, endingSignal);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
        QVERIFY(child.waitForStarted(5000));
        QVERIFY2(child.waitForFinished(8000), "the child did not end");
        // The hand-over's time with a margin, and below both the loop's own
        // bound and the bound on the ending.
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

    void endsWithinItsBoundWhenTheHandOverCannotFinish_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("endingSignal");
        QTest::newRow("one signal") << QStringList{"loop=" + List({SIGTERM}), "stuck"} << SIGTERM;
        QTest::newRow("a storm of others through it")
            << QStringList{"loop=" + List({SIGHUP}), "storm=" + List({SIGINT, SIGTERM, SIGHUP}),
                           "stuck"}
            << SIGHUP;
    }

    void endsWithinItsBoundWhenTheHandOverCannotFinish() {
        QFETCH(QStringList, arguments);
        QFETCH(int, endingSignal);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
        QVERIFY(child.waitForStarted(5000));
        QVERIFY2(child.waitForFinished(8000), "the child did not end");
        const auto bound = QuitOnSignal::kEndingBound.count();
        QVERIFY2(clock.elapsed() >= bound - 100 && clock.elapsed() < bound + 1500,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()),
                 QStringLiteral("loop ended by %1\n").arg(endingSignal));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), endingSignal);
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv);
    }
    QCoreApplication application(argc, argv);
    QuitOnSignalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quit_on_signal_test.moc"
