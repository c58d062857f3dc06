#include "main_window_start.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace huewright {

namespace {

// Takes the plugin search paths away for the scope's lifetime. Qt reads the
// pictures built into it (the menu bar's overflow arrow, the frame that
// Fusion draws round a group box) through QImageReader, which, with plugins
// in reach, loads and asks every image-format plugin installed whether it
// reads PNG before using its own PNG reader; on a desktop with many such
// plugins that is many libraries for nothing.
class PluginSearchPause {
public:
    PluginSearchPause() : paths(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
    }
    ~PluginSearchPause() { QCoreApplication::setLibraryPaths(paths); }

    PluginSearchPause(const PluginSearchPause&) = delete;
    PluginSearchPause& operator=(const PluginSearchPause&) = delete;

private:
    QStringList paths;
};

// Draws one group box frame out of sight, so that a style which draws it
// from a picture has the picture in its cache before the first paint.
void ReadGroupBoxPicture(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    box.style()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, &box);
}

}  // namespace

std::unique_ptr<FrmMain> StartMainWindow() {
    // A style from a plugin is loaded with the first widget: before the pause.
    QApplication::style();
    const PluginSearchPause pause;
    auto window = std::make_unique<FrmMain>();
    if (const auto* box = window->findChild<QGroupBox*>()) {
        ReadGroupBoxPicture(*box);
    }
    return window;
}

}  // namespace huewright
