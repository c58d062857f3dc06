#include "startup_tuning.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringListModel>

#include <malloc.h>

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

}  // namespace huewright
