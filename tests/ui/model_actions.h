#pragma once

// The model test's user actions: what each is, and how a failure names it.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "window_model.h"

namespace huewright::model_test {

using namespace huewright::model;

struct Action {
    // clang-format off
    enum class Kind {
        Focus,     // control; how: 0 setFocus (Tab reason), 1 setFocus (mouse reason), 2 mouse click
        Type,      // how: 0 select all, delete, type `text`; 1 End, type `text`;
                   //      2 End, `number` Backspaces; 3 `text` pasted over everything
        Choose,    // setCurrentIndex(number) on the focused list
        Step,      // how: 0 Down, 1 Up, 2 PageDown, 3 PageUp, `number` times
        DropDown,  // Alt+Down, `number` Down (Up if negative) in the drop-down, Return
        Tab,       // how: 0 Tab, 1 Shift+Tab
        Enter,     // how: 0 Return, 1 keypad Enter, 2 Space (a focused button only)
        Click,     // mouse click on button `control`
        AccessKey, // Alt+C or Alt+D for button `control`
        About,     // how: opened by 0 trigger, 1 Alt+A, 2 click on the menu bar;
                   // number: closed by 0 click on OK, 1 Enter, 2 Alt+O, 3 close box
        Switch,    // another program's window becomes active, then the main window again
    };
    // clang-format on
    Action(Kind kind, int control = 0, int how = 0, int number = 0)
        : kind(kind), control(control), how(how), number(number) {}

    Kind kind;
    int control;
    int how;
    int number;
    QString text;
};

inline QString Quoted(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    if (shown.size() > 120) {
        return QStringLiteral("\"%1...%2\" (%3 characters)")
            .arg(shown.left(60), shown.right(40))
            .arg(text.size());
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

inline QString Name(int control) {
    const std::string_view name = ControlName(control);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

inline QString Describe(const Action& action) {
    using Kind = Action::Kind;
    switch (action.kind) {
    case Kind::Focus: {
        static const char* const ways[] = {"setFocus(Tab reason)", "setFocus(mouse reason)",
                                           "mouse click"};
        return QStringLiteral("focus %1 by %2")
            .arg(Name(action.control), QLatin1String(ways[action.how]));
    }
    case Kind::Type:
        switch (action.how) {
        case 0:
            return QStringLiteral("type over the field: %1").arg(Quoted(action.text));
        case 1:
            return QStringLiteral("End, then type %1").arg(Quoted(action.text));
        case 2:
            return QStringLiteral("End, then Backspace %1 times").arg(action.number);
        default:
            return QStringLiteral("paste over the field: %1").arg(Quoted(action.text));
        }
    case Kind::Choose:
        return QStringLiteral("setCurrentIndex(%1) on the focused list").arg(action.number);
    case Kind::Step: {
        static const char* const keys[] = {"Down", "Up", "PageDown", "PageUp"};
        return QStringLiteral("press %1 %2 times")
            .arg(QLatin1String(keys[action.how]))
            .arg(action.number);
    }
    case Kind::DropDown:
        return QStringLiteral("Alt+Down, %1 %2 in the drop-down, Return")
            .arg(std::abs(action.number))
            .arg(action.number < 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
    case Kind::Tab:
        return action.how == 0 ? QStringLiteral("press Tab") : QStringLiteral("press Shift+Tab");
    case Kind::Enter: {
        static const char* const keys[] = {"Return", "keypad Enter", "Space"};
        return QStringLiteral("press %1").arg(QLatin1String(keys[action.how]));
    }
    case Kind::Click:
        return QStringLiteral("mouse click on %1").arg(Name(action.control));
    case Kind::AccessKey:
        return QStringLiteral("press %1")
            .arg(action.control == kCopy ? QStringLiteral("Alt+C") : QStringLiteral("Alt+D"));
    case Kind::About: {
        static const char* const opens[] = {"mnuAbout->trigger()", "Alt+A",
                                            "a click on the menu bar"};
        static const char* const closes[] = {"a click on OK", "Enter", "Alt+O", "its close box"};
        return QStringLiteral("open the About window by %1, close it by %2")
            .arg(QLatin1String(opens[action.how]), QLatin1String(closes[action.number]));
    }
    case Kind::Switch:
        return QStringLiteral("switch to another window and back");
    }
    return {};
}

}  // namespace huewright::model_test
