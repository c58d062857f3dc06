#pragma once

#include <QApplication>

#include "startup_tuning.h"

namespace huewright {

namespace detail {

// What is set going before the toolkit starts. A base of
// HuewrightApplication so that it is constructed before QApplication.
struct BeforeToolkit {
    BeforeToolkit();

    FontConfigurationPreload fonts;
};

}  // namespace detail

// The application object, started the way the program starts it: one
// malloc arena, the font configuration read on a second thread meanwhile,
// the application's name, icon and style. Any font use may follow the
// constructor.
class HuewrightApplication final : private detail::BeforeToolkit, public QApplication {
public:
    HuewrightApplication(int& argc, char** argv);
};

}  // namespace huewright
