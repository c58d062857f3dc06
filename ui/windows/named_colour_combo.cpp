/*
 * Collects appended entries in a list and hands them to the combo box in one go. Selecting,
 * reading the selection and destruction insert what is pending first, so positions take in the
 * newest entries.
 */
#include "named_colour_combo.h"

#include <QComboBox>
#include <QString>
#include <QStringListModel>

namespace huewright {

NamedColourCombo::~NamedColourCombo() { InsertPending(); }

void NamedColourCombo::AppendEntry(std::string_view text) {
    pending.append(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void NamedColourCombo::SelectPosition(int position) {
    InsertPending();
    // Also puts the entry's text back over anything typed in the field.
    combo.setCurrentIndex(position);
}

int NamedColourCombo::SelectedPosition() const {
    InsertPending();
    const int position = combo.currentIndex();
    // An edited field can leave the index standing: index 2 with other text typed over it gives
    // -1.
    if (position < 0 || combo.currentText() != combo.itemText(position)) {
        return -1;
    }
    return position;
}

void NamedColourCombo::InsertPending() const {
    if (pending.isEmpty()) {
        return;
    }
    if (auto* names = qobject_cast<QStringListModel*>(combo.model())) {
        names->setStringList(names->stringList() + pending);
    } else {
        combo.addItems(pending);
    }
    pending.clear();
}

}  // namespace huewright
