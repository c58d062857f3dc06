#pragma once

#include <string_view>

#include "core/named_colour_list.h"

class QComboBox;

namespace huewright {

// A named-colour list over an editable combo box. The position reported is
// the current entry's only while the field still shows that entry's text;
// once the user has typed anything else there, no entry is selected.
class ComboBoxList final : public NamedColourList {
public:
    explicit ComboBoxList(QComboBox& combo) : combo(combo) {}

    void AppendEntry(std::string_view text) override;
    void SelectPosition(int position) override;
    int SelectedPosition() const override;

private:
    QComboBox& combo;
};

}  // namespace huewright
