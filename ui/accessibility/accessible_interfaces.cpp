#include "accessible_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <array>
#include <string_view>

namespace huewright {

namespace {

// The name a screen reader announces the program by. The application name
// stays the program's short title, which the window system also reads as
// the windows' class.
const QString kProgramName = QStringLiteral("Huewright");

class NamedApplication final : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? kProgramName : QAccessibleApplication::text(t);
    }
};

// A combo box as Qt presents one (the drop-down list and, when editable, the
// edit field as its two children, the field its focus child), but named by
// its accessible name where it has one: a screen reader is told the list's
// name when the list takes the focus, and the entry it shows as its value.
class NamedComboBox final : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            if (!combo()->accessibleName().isEmpty()) {
                return combo()->accessibleName();
            }
            return ShownText();
        case QAccessible::Value:
            return ShownText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->isEditable()) {
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (combo()->isEditable() && child->object() == combo()->lineEdit()) {
            return 1;
        }
        // The drop-down list is built only when first needed; asking for it
        // here must not build it.
        if (child->object() != nullptr &&
            child->object() == combo()->findChild<QAbstractItemView*>()) {
            return 0;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* field = combo()->lineEdit();
        if (field != nullptr && field->rect().contains(field->mapFromGlobal(QPoint(x, y)))) {
            return child(1);
        }
        return nullptr;
    }

    // The field never takes the focus itself (the list is its focus proxy),
    // but it is the part that is being edited.
    QAccessibleInterface* focusChild() const override {
        return combo()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction()) {
            combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString ShownText() const {
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

QString AccessibleName(const ControlUse& use) {
    constexpr std::array<std::string_view, 5> kSpokenAttributes{"Background", "Text", "Link text",
                                                                "Active link", "Visited link"};
    constexpr std::array<std::string_view, 3> kSpokenComponents{"red", "green", "blue"};
    constexpr std::array<std::string_view, 5> kLinkSamples{
        "", "", "Link sample", "Active link sample", "Visited link sample"};
    const QString attribute = TableText(kSpokenAttributes[Index(use.attribute)]);
    switch (use.purpose) {
    case ControlPurpose::ComponentBox:
        return attribute + u' ' + TableText(kSpokenComponents[Index(use.component)]);
    case ControlPurpose::NamedColourList:
        return attribute + QStringLiteral(" named colour");
    case ControlPurpose::CodeLabel:
        return attribute + QStringLiteral(" code");
    case ControlPurpose::TextSample:
        return QStringLiteral("Main text sample");
    case ControlPurpose::LinkSample:
        return TableText(kLinkSamples[Index(use.attribute)]);
    case ControlPurpose::Command:
    case ControlPurpose::None:
        break;
    }
    return {};
}

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (object == QCoreApplication::instance()) {
        return new NamedApplication;
    }
    if (className == QLatin1String("QComboBox")) {
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            return new NamedComboBox(combo);
        }
    }
    // The main window's class by name: the windows sit above this library and
    // call into it, so it cannot include them. accessibility_test fails should
    // the class be renamed without this.
    if (className == QLatin1String("huewright::FrmMain")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void NameForScreenReaders(QWidget& control, const ControlUse& use) {
    const QString name = AccessibleName(use);
    if (name.isEmpty()) {
        return;
    }
    control.setAccessibleName(name);
    if (auto* list = qobject_cast<QComboBox*>(&control)) {
        list->lineEdit()->setAccessibleName(name);
    }
}

void NameWordmark(QWidget& picture) {
    picture.setAccessibleName(QStringLiteral("Tagora wordmark"));
}

void NameHelpPage(QWidget& page) { page.setAccessibleName(QStringLiteral("Help text")); }

void DescribeCode(QLabel& label, const QString& code) { label.setAccessibleDescription(code); }

void ShowContrastReadout(QLabel& label, const QString& readout) {
    label.setToolTip(readout);
    label.setAccessibleDescription(readout);
}

void InstallAccessibleInterfaces() { QAccessible::installFactory(&CreateInterface); }

}  // namespace huewright
