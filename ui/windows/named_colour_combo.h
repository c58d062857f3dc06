#pragma once

#include <QStringList>

#include <string_view>

#include "core/named_colour_list.h"

class QComboBox;

namespace huewright {

// A named-colour list over an editable combo box. The position reported is
// the current entry's only while the field still shows that entry's text;
// once the user has typed anything else there, no entry is selected.
// A box whose model is a QStringListModel (as the main window's are) gets
// its entries as plain strings, any other box as items of its own model.
class NamedColourCombo final : public NamedColourList {
public:
    explicit NamedColourCombo(QComboBox& combo) : combo(combo) {}
    ~NamedColourCombo() override;

    NamedColourCombo(const NamedColourCombo&) = delete;
    NamedColourCombo& operator=(const NamedColourCombo&) = delete;

    void AppendEntry(std::string_view text) override;
    void SelectPosition(int position) override;
    int SelectedPosition() const override;

private:
    // Appended entries reach the box together, at the next selection or
    // reading of the list: one insertion updates the box's model and popup
    // view once for a whole fill rather than once per entry (startup_tuning.h
    // has what it saves). Reading is const, hence the mutable list.
    void InsertPending() const;

    QComboBox& combo;
    mutable QStringList pending;
};

}  // namespace huewright
