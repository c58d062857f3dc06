#include "startup_tuning.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QStringListModel>

#include <malloc.h>

#include <array>

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace huewright {

namespace {

// Qt's GUI library brings fontconfig on Linux and BSD, so its FcInit is
// already in the process: looking it up, rather than linking it, keeps
// fontconfig's headers out of the build. Where there is none, Qt reads fonts
// some other way and there is nothing to do ahead.
using FcInitFunction = int (*)();

FcInitFunction FindFcInit() {
#if defined(__unix__) && !defined(__APPLE__)
    return reinterpret_cast<FcInitFunction>(::dlsym(RTLD_DEFAULT, "FcInit"));
#else
    return nullptr;
#endif
}

}  // namespace

void FontConfigurationPreload::Start() {
    if (const FcInitFunction fcInit = FindFcInit()) {
        reader = std::jthread([fcInit] { fcInit(); });
    }
}

void FontConfigurationPreload::Wait() {
    if (reader.joinable()) {
        reader.join();
    }
}

void UseOneMallocArena() { mallopt(M_ARENA_MAX, 1); }

PluginSearchPause::PluginSearchPause() {
    QApplication::style();
    paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
}

PluginSearchPause::~PluginSearchPause() { QCoreApplication::setLibraryPaths(paths); }

QComboBox* NewEditableList(QWidget& container, QCompleter& lentCompleter,
                           void (*prepareField)(QLineEdit&)) {
    auto* list = new QComboBox(&container);
    list->setModel(new QStringListModel(list));
    auto* field = new QLineEdit(list);
    field->setCompleter(&lentCompleter);
    prepareField(*field);
    list->setLineEdit(field);
    return list;
}

void WindowFontForApplication(const QFont& windowFont) {
    // QApplication::font(className) is the desktop's font for the class
    // where the platform theme names one (KDE's names the menus' and the
    // tooltips' fonts), else the application's, still the desktop's here.
    // Setting the application's font drops every font set by class, so the
    // popups' fonts are read before and set after it.
    constexpr std::array<const char*, 2> kPopups{"QTipLabel", "QMenu"};
    std::array<QFont, kPopups.size()> desktop;
    for (std::size_t i = 0; i < kPopups.size(); ++i) {
        desktop[i] = QApplication::font(kPopups[i]);
    }
    QApplication::setFont(windowFont);
    for (std::size_t i = 0; i < kPopups.size(); ++i) {
        QApplication::setFont(desktop[i], kPopups[i]);
    }
}

}  // namespace huewright
