#include "f1_help.h"

#include "ui/exit/detached_process.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>

namespace huewright {

void DesktopHelp::Open(const QString& helpFile, int /*context*/) {
    const QString path = FindHelpFile(helpFile, HelpFolders());
    if (!path.isEmpty()) {
        // A file URL, never a shell command line, whatever the path holds,
        // for the desktop's viewer, started as every helper of the program
        // is: QDesktopServices' launcher left it the program's output, so
        // that `out=$(huewright)` waited for the viewer to end.
        const QByteArray viewer =
            QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("xdg-open")));
        const QByteArray url = QUrl::fromLocalFile(path).toEncoded();
        const char* const arguments[] = {viewer.constData(), url.constData(), nullptr};
        if (viewer.isEmpty() || !StartViewer(arguments)) {
            std::fprintf(stderr, "huewright: xdg-open could not be started to show %s\n",
                         qPrintable(path));
        }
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
