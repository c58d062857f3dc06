/*
 * Queues appended entries and hands them to the combo box in one addItems call, made when a
 * position is set or read, or at destruction.
 */
#include "combo_box_list.h"

#include <QComboBox>
#include <QString>

namespace huewright {

// The combo box must still exist here, because entries still queued are added to it.
ComboBoxList::~ComboBoxList() {
    InsertPending();
}

void ComboBoxList::AppendEntry(std::string_view text) {
    pending.append(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void ComboBoxList::SelectPosition(int position) {
    InsertPending();
    // Also puts the entry's text back over anything typed in the field.
    combo.setCurrentIndex(position);
}

int ComboBoxList::SelectedPosition() const {
    InsertPending();
    const int position = combo.currentIndex();
    if (position < 0 || combo.currentText() != combo.itemText(position)) {
        return -1;
    }
    return position;
}

void ComboBoxList::InsertPending() const {
    if (!pending.isEmpty()) {
        combo.addItems(pending);
        pending.clear();
    }
}

}  // namespace huewright
