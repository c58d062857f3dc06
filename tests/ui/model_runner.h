#pragma once

// The model test's runner: a sequence run on a fresh window, and a failing
// one shrunk to the shortest that still fails.

#include "model_random_actions.h"
#include "model_window_driver.h"

namespace huewright::model_test {

using namespace huewright::model;

struct Outcome {
    int failedAt = -1;  // index of the action after which the window differed; -1 passed
    std::vector<Mismatch> mismatches;
    bool Failed() const { return failedAt >= 0 || !mismatches.empty(); }
    QString Subject() const { return mismatches.empty() ? QString() : mismatches.front().subject; }
};

// Runs `actions` on a fresh window; with `random`, first makes up `length`
// actions as it goes, appending them to `actions`.
inline Outcome Run(std::vector<Action>& actions, Random* random = nullptr, int length = 0) {
    Driver driver;
    WindowModel model(kOtherProgramsText);
    Outcome outcome;
    if (!driver.Active()) {
        outcome.mismatches.push_back(
            {QStringLiteral("start-up"), QStringLiteral("the window never became active")});
        return outcome;
    }
    outcome.mismatches = driver.CompareEntries();
    for (Mismatch& mismatch : driver.Compare(model)) {
        outcome.mismatches.push_back(std::move(mismatch));
    }
    if (!outcome.mismatches.empty()) {
        return outcome;  // at start-up, before any action
    }
    const std::size_t count = random != nullptr ? static_cast<std::size_t>(length) : actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (random != nullptr) {
            actions.push_back(NextAction(*random, model));
        }
        if (auto failed = driver.Do(actions[i], model)) {
            outcome.mismatches.push_back(*failed);
        } else {
            outcome.mismatches = driver.Compare(model);
        }
        if (!outcome.mismatches.empty()) {
            outcome.failedAt = static_cast<int>(i);
            return outcome;
        }
    }
    return outcome;
}

// The shortest sequence found that still fails on the same subject: chunks
// of actions are left out, then long texts are cut, each candidate replayed
// on a fresh window.
inline std::vector<Action> Shrink(std::vector<Action> actions, const QString& subject,
                                  Outcome& last, int& replays) {
    const auto stillFails = [&](std::vector<Action> candidate) {
        ++replays;
        Outcome outcome = Run(candidate);
        if (!outcome.Failed() || outcome.Subject() != subject) {
            return false;
        }
        candidate.erase(candidate.begin() + outcome.failedAt + 1, candidate.end());
        actions = std::move(candidate);
        last = std::move(outcome);
        return true;
    };

    for (std::size_t chunk = std::max<std::size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
        bool removedAny = true;
        while (removedAny) {
            removedAny = false;
            for (std::size_t from = 0; from < actions.size();) {
                std::vector<Action> candidate = actions;
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(from),
                                candidate.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(from + chunk, candidate.size())));
                if (!candidate.empty() && stillFails(std::move(candidate))) {
                    removedAny = true;
                } else {
                    from += chunk;
                }
            }
        }
        if (chunk == 1) {
            break;
        }
    }

    for (std::size_t i = 0; i < actions.size(); ++i) {
        bool cut = true;
        while (cut && i < actions.size() && actions[i].text.size() > 8) {
            const QString text = actions[i].text;
            const qsizetype half = text.size() / 2;
            cut = false;
            for (const QString& shorter :
                 {text.left(half), text.right(half), text.mid(half / 2, half)}) {
                std::vector<Action> candidate = actions;
                candidate[i].text = shorter;
                if (stillFails(std::move(candidate))) {
                    cut = true;
                    break;
                }
            }
        }
    }
    return actions;
}

inline std::optional<long long> EnvNumber(const char* name) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

}  // namespace huewright::model_test
