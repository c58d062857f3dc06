#pragma once

#include <QApplication>

#include "startup_tuning.h"

namespace huewright {

namespace detail {

// The start-up steps that must come before QApplication's constructor
// (startup_tuning.h): one malloc arena, set before any thread starts, then
// the font configuration read on a thread while the toolkit starts. A base
// of HuewrightApplication listed before QApplication, since bases are
// constructed in the order they are listed.
struct BeforeToolkit {
    BeforeToolkit();

    FontConfigurationPreload fonts;
};

}  // namespace detail

// The application object, started the way the program starts it: the steps
// above, then the application's name, icon, style and window class. Any use
// of fonts may follow the constructor, which waits for the font
// configuration.
class HuewrightApplication final : private detail::BeforeToolkit, public QApplication {
public:
    HuewrightApplication(int& argc, char** argv);
};

}  // namespace huewright
