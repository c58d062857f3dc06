#pragma once

#include <QString>
#include <QStringList>

namespace huewright {

// Stands in for the platform help viewer that F1 opened: the window asks for
// a help file at a context number and learns nothing back.
class F1Help {
public:
    virtual ~F1Help() = default;

    virtual void Open(const QString& helpFile, int context) = 0;
};

// Hands the help file to the desktop's opener, where there is one: beside the
// program, or in its installed data folder. Desktop openers know no context
// numbers, so the file opens at its start. A missing file does nothing.
class DesktopHelp final : public F1Help {
public:
    void Open(const QString& helpFile, int context) override;
};

// The folders searched for the help file, in order.
QStringList HelpFolders();

// The path of the first folder's copy of the file, or empty where none has it.
QString FindHelpFile(const QString& helpFile, const QStringList& folders);

}  // namespace huewright
