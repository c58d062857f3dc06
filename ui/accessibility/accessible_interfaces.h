#pragma once

#include "ui/control_table/control_table.h"

class QLabel;
class QString;
class QWidget;

namespace huewright {

// Everything the program tells screen readers, gathered here: the names of
// the controls whose captions do not say what they are, the descriptions
// that carry what a control shows beyond its name, and the accessible
// interfaces that Qt's own do not give. Buttons, frames, captions and the
// menu item are announced by their captions, which Qt reads itself.

// Names a main-window control for what its row says it is for: a box, list
// or code label by its attribute as spoken, then what it holds of it
// ("Background red", "Text named colour", "Link text code"); a preview label
// by the colours it shows rather than by its fragment of text ("Main text
// sample", "Active link sample"). A list's field is given the list's name:
// it is the part being edited, and says whose it is. Controls that do
// nothing are left to their captions.
void NameForScreenReaders(QWidget& control, const ControlUse& use);

// The About window's wordmark takes the focus, so a screen reader needs
// something to say for it.
void NameWordmark(QWidget& picture);

// The help window's page: its text is what a screen reader reads, and the
// window's title says whose help it is.
void NameHelpPage(QWidget& page);

// A code label's description is the code it shows: its name says which code
// it is, so its caption is not what a screen reader reads as its name.
void DescribeCode(QLabel& label, const QString& code);

// A preview label's contrast readout, for the mouse as its tooltip and for
// screen readers as its description.
void ShowContrastReadout(QLabel& label, const QString& readout);

// Installs the accessible interfaces that Qt's own do not give the program,
// ahead of Qt's: a combo box named by its accessible name, which Qt 6's
// interface answers with the current text on Linux; the main window as a
// frame, where a plain top-level QWidget is a filler; and the application
// under the program's own name. Both windows call it; installing it again
// changes nothing.
void InstallAccessibleInterfaces();

}  // namespace huewright
