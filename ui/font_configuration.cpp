#include "font_configuration.h"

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
    // fontconfig is thread-safe: should the toolkit ask first, it reads the
    // configuration itself and one of the two copies is dropped.
    if (const FcInitFunction fcInit = FindFcInit()) {
        reader = std::jthread([fcInit] { fcInit(); });
    }
}

void FontConfigurationPreload::Wait() {
    if (reader.joinable()) {
        reader.join();
    }
}

}  // namespace huewright
