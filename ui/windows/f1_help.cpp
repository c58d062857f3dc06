#include "f1_help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace huewright {

void DesktopHelp::Open(const QString& helpFile, int /*context*/) {
    const QString path = FindHelpFile(helpFile, HelpFolders());
    if (!path.isEmpty()) {
        // A file URL, never a shell command line, whatever the path holds.
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

QStringList HelpFolders() {
    // Relative to the program, so that an installed tree can move with
    // its prefix: <prefix>/bin/huewright and <prefix>/share/huewright.
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.path(), program.filePath(QStringLiteral("../share/huewright"))};
}

QString FindHelpFile(const QString& helpFile, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), helpFile);
        if (candidate.isFile()) {
            return candidate.absoluteFilePath();
        }
    }
    return {};
}

}  // namespace huewright
