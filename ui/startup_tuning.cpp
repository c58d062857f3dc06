#include "startup_tuning.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionGroupBox>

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

FontConfigurationPreload::FontConfigurationPreload() {
    if (const FcInitFunction fcInit = FindFcInit()) {
        reader = std::jthread([fcInit] { fcInit(); });
    }
}

void FontConfigurationPreload::Wait() {
    if (reader.joinable()) {
        reader.join();
    }
}

void UseOneMallocArena() {
    mallopt(M_ARENA_MAX, 1);
}

PluginSearchPause::PluginSearchPause() {
    QApplication::style();
    paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
}

PluginSearchPause::~PluginSearchPause() {
    QCoreApplication::setLibraryPaths(paths);
}

void CacheGroupBoxPicture(const QWidget& window) {
    const auto* box = window.findChild<QGroupBox*>();
    if (box == nullptr) {
        return;
    }
    QStyleOptionGroupBox option;
    option.initFrom(box);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    box->style()->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, box);
}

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
