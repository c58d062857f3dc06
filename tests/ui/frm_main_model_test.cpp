// Drives the real main window through random sequences of user actions and,
// after every action, compares it with the reference model of window_model.h.
// A failure is shrunk to the shortest sequence that still shows it, replayed
// each time on a fresh window, and printed with its seed.
//
// Environment:
//   HUEWRIGHT_MODEL_SEED       first sequence's seed (default: a random one)
//   HUEWRIGHT_MODEL_SEQUENCES  sequences to run (default 40)
//   HUEWRIGHT_MODEL_LENGTH     actions per sequence (default 100)
//   HUEWRIGHT_MODEL_SECONDS    run sequences until this many seconds have gone
//   HUEWRIGHT_MODEL_ACTIONS    run sequences until this many actions have run
// Sequence i runs with seed + i, so HUEWRIGHT_MODEL_SEED=<its seed>
// HUEWRIGHT_MODEL_SEQUENCES=1 replays one sequence exactly.

#include <QtTest>

#include "model_runner.h"

using namespace huewright;
using namespace huewright::model;
using namespace huewright::model_test;

// QtTest runs slots in the order declared, so the model's reading of texts is checked before the
// random sequences rely on it.
class FrmMainModelTest : public QObject {
    Q_OBJECT

private slots:
    void modelReadsTexts_data();
    void modelReadsTexts();
    void randomSequencesMatchTheModel();
};

// The model's own reading, against the worked cases of the rule, so that a
// slip in the model is not taken for one in the window.
void FrmMainModelTest::modelReadsTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    const int asTyped = int(Reading::Kind::AsTyped);
    const int replaced = int(Reading::Kind::Replaced);
    const int rejected = int(Reading::Kind::Rejected);
    // Halves round up, so 12.5 gives 13 and 25e-1 gives 3, and the clamp to 0..255 comes after
    // rounding: 2.555E2 is 255.5, rounds to 256 and ends as 255. AsTyped needs digits alone with a
    // value in range; the spaces around 64 already make it Replaced.
    const struct {
        const char* text;
        int kind;
        int value;
    } rows[] = {
        {"007", asTyped, 7},
        {"255", asTyped, 255},
        {"256", replaced, 255},
        {"300", replaced, 255},
        {" 64 ", replaced, 64},
        {"-5", replaced, 0},
        {"12.5", replaced, 13},
        {"12.49", replaced, 12},
        {"1e2", replaced, 100},
        {"1e999", replaced, 255},
        {"1e-999", replaced, 0},
        {"254.5", replaced, 255},
        {"-0.5", replaced, 0},
        {"0.5", replaced, 1},
        {".5", replaced, 1},
        {"5.", replaced, 5},
        {"00.5e1", replaced, 5},
        {"2.555E2", replaced, 256 - 1},
        {"25e-1", replaced, 3},
        {"0.0000256e7", replaced, 255},
        {"0.0000254e7", replaced, 254},
        {"", rejected, 0},
        {" ", rejected, 0},
        {"abc", rejected, 0},
        {"12abc", rejected, 0},
        {"0x1F", rejected, 0},
        {"1,000", rejected, 0},
        {"2 55", rejected, 0},
        {"inf", rejected, 0},
        {"nan", rejected, 0},
        {"1e", rejected, 0},
        {".", rejected, 0},
        {"+", rejected, 0},
        {"- 5", rejected, 0},
        {"١٢", rejected, 0},
    };
    for (const auto& row : rows) {
        // An empty text would give the row an empty name, so it gets a readable one.
        QTest::newRow(row.text[0] == '\0' ? "(empty)" : row.text)
            << QString::fromUtf8(row.text) << row.kind << row.value;
    }
    // The plus binds tighter than <<, so the joined text is streamed as one value. Leading zeros
    // keep a text AsTyped, however many there are, just as in 007.
    QTest::newRow("a million leading zeros")
        << QString(1'000'000, QLatin1Char('0')) + QStringLiteral("42") << asTyped << 42;
    // A 1 with 100,000 zeros times ten to the minus 100,000 is exactly 1. Neither factor fits a
    // double, so a reading that worked them out separately would miss it.
    QTest::newRow("a long way below one")
        << QStringLiteral("1") + QString(100'000, QLatin1Char('0')) + QStringLiteral("e-100000")
        << replaced << 1;
}

void FrmMainModelTest::modelReadsTexts() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, value);
    const Reading reading = ReadComponentText(text);
    // The value is compared for rejected texts too: their rows expect 0.
    QCOMPARE(int(reading.kind), kind);
    QCOMPARE(reading.value, value);
}

void FrmMainModelTest::randomSequencesMatchTheModel() {
    // Without a seed from the environment, a random one of at most nine digits is drawn. It is
    // printed below, so that run can be repeated as well.
    const std::uint64_t seed = EnvNumber("HUEWRIGHT_MODEL_SEED").has_value()
                                   ? static_cast<std::uint64_t>(*EnvNumber("HUEWRIGHT_MODEL_SEED"))
                                   : std::random_device{}() % 1'000'000'000u;
    const long long sequences = EnvNumber("HUEWRIGHT_MODEL_SEQUENCES").value_or(40);
    const int length = static_cast<int>(EnvNumber("HUEWRIGHT_MODEL_LENGTH").value_or(100));
    const std::optional<long long> seconds = EnvNumber("HUEWRIGHT_MODEL_SECONDS");
    const std::optional<long long> actionBudget = EnvNumber("HUEWRIGHT_MODEL_ACTIONS");
    // Either budget makes the run open-ended, and the number of sequences is then ignored.
    const bool open = seconds.has_value() || actionBudget.has_value();
    qInfo("seed %llu; %s; %d actions a sequence", static_cast<unsigned long long>(seed),
          open ? qPrintable(QStringLiteral("running for %1 s / %2 actions")
                                .arg(seconds ? QString::number(*seconds) : QStringLiteral("any"),
                                     actionBudget ? QString::number(*actionBudget)
                                                  : QStringLiteral("any")))
               : qPrintable(QStringLiteral("%1 sequences").arg(sequences)),
          length);

    QElapsedTimer clock;
    clock.start();
    long long ran = 0;
    long long actionsRun = 0;
    for (long long i = 0;; ++i) {
        // The limits are tested only between sequences, so a sequence once begun runs on past
        // them: with a budget of 250 actions and a length of 100, three sequences run. With both
        // budgets set, the first one reached ends the run.
        if (open ? ((seconds && clock.elapsed() >= *seconds * 1000) ||
                    (actionBudget && actionsRun >= *actionBudget))
                 : i >= sequences) {
            break;
        }
        const std::uint64_t sequenceSeed = seed + static_cast<std::uint64_t>(i);
        // Each sequence gets its own generator, so its actions depend on its own seed and not on
        // how many sequences ran before it. Replaying a single sequence relies on this.
        Random random(sequenceSeed);
        std::vector<Action> actions;
        Outcome outcome = Run(actions, &random, length);
        ++ran;
        // failedAt is the zero-based index of the action after which the difference showed, so 4
        // means five actions ran. A negative index means the window differed before the first
        // action, and counts none.
        actionsRun += outcome.Failed() ? outcome.failedAt + 1 : length;
        if (!outcome.Failed()) {
            continue;
        }

        const std::size_t found =
            outcome.failedAt < 0 ? 0 : static_cast<std::size_t>(outcome.failedAt + 1);
        // Actions after the failing one cannot have caused the difference, so shrinking starts
        // from the prefix that ends with it.
        actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(found), actions.end());
        int replays = 0;
        // A difference right after start-up leaves no actions, and so nothing to shrink.
        if (!actions.empty()) {
            actions = Shrink(actions, outcome.Subject(), outcome, replays);
        }
        // %1 stands twice in the text and the first arg fills both places, so the later args start
        // at %2.
        QString report =
            QStringLiteral(
                "The window differs from the model in sequence seed %1 "
                "(HUEWRIGHT_MODEL_SEED=%1 HUEWRIGHT_MODEL_SEQUENCES=1 HUEWRIGHT_MODEL_LENGTH=%2 "
                "replays it).\nShortest sequence found (%3 of %4 actions, %5 replays), from a "
                "fresh window:\n")
                .arg(sequenceSeed)
                .arg(length)
                .arg(actions.size())
                .arg(found)
                .arg(replays);
        if (actions.empty()) {
            report += QStringLiteral("  (none: right after start-up)\n");
        }
        for (std::size_t k = 0; k < actions.size(); ++k) {
            report += QStringLiteral("  %1. %2\n").arg(k + 1).arg(Describe(actions[k]));
        }
        report += QStringLiteral("Then:\n");
        for (const Mismatch& mismatch : outcome.mismatches) {
            report += QStringLiteral("  %1\n").arg(mismatch.detail);
        }
        // QFAIL returns from the test, so the first failing sequence ends the run and the summary
        // below is printed only when every sequence matched.
        QFAIL(qPrintable(report));
    }
    QStringList kinds;
    // performed and kKindNames share one index, so the two must keep the same order.
    for (std::size_t k = 0; k < performed.size(); ++k) {
        kinds << QStringLiteral("%1 %2").arg(QLatin1String(kKindNames[k])).arg(performed[k]);
    }
    qInfo("%lld sequences, %lld actions (carried out: %s), %lld ms; every state matched the model",
          ran, actionsRun, qPrintable(kinds.join(QStringLiteral(", "))),
          static_cast<long long>(clock.elapsed()));
}

QTEST_MAIN(FrmMainModelTest)
#include "frm_main_model_test.moc"
