#include "combo_box_list.h"

#include <QComboBox>
#include <QString>

namespace huewright {

void ComboBoxList::AppendEntry(std::string_view text) {
    combo.addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void ComboBoxList::SelectPosition(int position) {
    // Also puts the entry's text back over anything typed in the field.
    combo.setCurrentIndex(position);
}

int ComboBoxList::SelectedPosition() const {
    const int position = combo.currentIndex();
    if (position < 0 || combo.currentText() != combo.itemText(position)) {
        return -1;
    }
    return position;
}

}  // namespace huewright
