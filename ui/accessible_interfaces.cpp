#include "accessible_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include "frm_main.h"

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
    if (className == QLatin1String(FrmMain::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&CreateInterface); }

}  // namespace huewright
