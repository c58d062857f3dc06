#include "help_file_or_page.h"

#include <QWidget>

#include <utility>

#include "help_window.h"

namespace huewright {

HelpFileOrPage::HelpFileOrPage(QWidget& owner, std::unique_ptr<F1Help> fileOpener,
                               QStringList folders)
    : owner(owner), fileOpener(std::move(fileOpener)), folders(std::move(folders)) {}

void HelpFileOrPage::Open(const QString& helpFile, int context) {
    // Looked for at each F1, so that a file installed while the program runs
    // is taken from then on.
    if (!FindHelpFile(helpFile, folders).isEmpty()) {
        fileOpener->Open(helpFile, context);
        return;
    }
    ShowHelpWindow(owner);
}

}  // namespace huewright
