#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QStringList>
#include <QtTest>

#include "ui/windows/main_window_start.h"

using namespace huewright;

namespace {

// Whether an image-format plugin has been loaded into this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    return maps.readAll().contains("/imageformats/");
}

}  // namespace

// Starting the window must load no image-format plugin, and leave the
// plugin search as it found it. This is one process for the whole test: a
// plugin once loaded stays, so the order of the checks matters.
class MainWindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void startsAndPaintsWithoutImagePlugins() {
        if (!QFile::exists(QStringLiteral("/proc/self/maps"))) {
            QSKIP("needs /proc to see the loaded libraries");
        }
        QVERIFY(!ImagePluginLoaded());
        const QStringList paths = QCoreApplication::libraryPaths();

        const auto window = StartMainWindow();
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->grab();
        QVERIFY(!ImagePluginLoaded());

        // The check above can see a plugin: reading a picture the ordinary
        // way loads them, where any are installed.
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                           "fusion_groupbox.png"));
        QVERIFY(!reader.read().isNull());
        if (!ImagePluginLoaded()) {
            QSKIP("no image-format plugin is installed here");
        }
    }
};

QTEST_MAIN(MainWindowStartTest)
#include "main_window_start_test.moc"
