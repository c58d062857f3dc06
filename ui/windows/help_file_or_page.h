#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "f1_help.h"

class QWidget;

namespace huewright {

// What F1 opens: the help file where one lies in the help folders, handed to
// the file's opener (the desktop's, DesktopHelp, unless told otherwise), and
// otherwise the program's own help window over the owner.
class HelpFileOrPage final : public F1Help {
public:
    explicit HelpFileOrPage(QWidget& owner,
                            std::unique_ptr<F1Help> fileOpener = std::make_unique<DesktopHelp>(),
                            QStringList folders = HelpFolders());

    void Open(const QString& helpFile, int context) override;

private:
    QWidget& owner;
    std::unique_ptr<F1Help> fileOpener;
    QStringList folders;
};

}  // namespace huewright
