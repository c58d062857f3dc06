#pragma once

// Start-up tuning: every step the program takes to start sooner or smaller
// than a plain use of Qt would, what each saves and which behaviour of Qt
// 6.4.2 it relies on. Should Qt change that behaviour, the step may stop
// paying; re-measure before keeping it.
//
// What each saves was measured by taking it out alone: the instructions of
// an offscreen start up to the first paint (bench/offscreen_startup under
// callgrind, every thread, median of five runs; the whole start is 105.5
// million, and runs differ by about 0.1 million), and the peak resident
// memory of the real program on Xvfb (bench/startup_bench pairing the two
// builds, median of 20 to 40 runs; the whole is 30.9 MiB, and medians differ
// by about 0.05 MiB). A step is kept while it saves several times that.
//
//   step                                      instructions    peak memory
//   font configuration read on a thread       see below       -
//   one malloc arena                          -0.4 M          0.08 to 0.16 MiB
//   plugin search paused while building       2.0 M           0.24 MiB
//   a list's own field, not setEditable()     8.6 M           0.69 MiB
//   list entries as a QStringListModel        0.7 M           0.04 MiB
//   a lent completer for the lists' fields    3.7 M           -
//   entries inserted in one go (ComboBoxList) 1.5 M           0.09 MiB
//   stretch search from the scaled width      3.0 M           -
//     (NarrowToFit in main_window_layout.cpp)
//
// The font configuration thread changes no total: it moves the 27.7 million
// instructions of fontconfig's FcInit off the main thread. On X11 they run
// while QApplication's constructor (9.1 million instructions, and the round
// trips to the display) keeps the main thread busy; offscreen that
// constructor is short and the main thread waits for the thread instead.
//
// Dropped, for saving nothing measurable once the windows drew with a style
// of their own: drawing one group box frame ahead during the plugin pause,
// so that Fusion's frame picture was cached before the first paint (0.1
// million instructions, no memory).
//
// Not taken, though it would pay: setting the application's font to the
// window's while the controls are built. Qt 6.4's QLineEdit constructor lays
// its empty text out once in the application's font before it takes its own,
// which loads the desktop's face (DejaVu Sans on a plain Debian desktop) that
// the window never draws with: 4.9 million instructions and 0.23 MiB. Once a
// program sets the application's font, Qt no longer follows the desktop's,
// and tooltips must.

#include <QStringList>

#include <thread>

class QComboBox;
class QCompleter;
class QLineEdit;
class QWidget;

namespace huewright {

// Reads the desktop's font configuration on a thread of its own while the
// toolkit starts. Qt 6.4 reads it with FcInit on the main thread at the
// first text it lays out, the largest single cost between the program's
// start and its window. fontconfig is thread-safe: should Qt ask first, it
// reads the configuration itself and one copy is dropped.
class FontConfigurationPreload final {
public:
    FontConfigurationPreload();

    // Returns once the configuration is read; the destructor waits likewise.
    void Wait();

private:
    std::jthread reader;
};

// One heap for every thread: glibc gives each thread that allocates an arena
// of its own, and the font preload and Qt's X event reader would each take
// one for a few small blocks. Call before QApplication starts its threads.
void UseOneMallocArena();

// Takes Qt's plugin search paths away for the scope's lifetime. Qt 6.4 reads
// the pictures built into it (the menu bar's overflow arrow among them)
// through QImageReader, which, with plugins in reach, loads and asks every
// image-format plugin installed whether it reads PNG before it uses its own
// PNG reader. A style from a plugin is loaded before the pause, so that the
// pause never keeps it out.
class PluginSearchPause {
public:
    PluginSearchPause();
    ~PluginSearchPause();

    PluginSearchPause(const PluginSearchPause&) = delete;
    PluginSearchPause& operator=(const PluginSearchPause&) = delete;

private:
    QStringList paths;
};

// An editable combo box built the cheap way, for the caller to give its
// behaviour:
// - its entries are a QStringListModel, plain strings, where the default
//   model would hold an item object per entry (five lists of 141);
// - it is made editable with a field of its own through setLineEdit(), not
//   setEditable(), which in Qt 6.4 with Fusion also builds the drop-down at
//   once; Qt builds it the same way when it is first needed;
// - the field is handed over holding the lent completer: setLineEdit() gives
//   a field that has none a completer of its own on the list's model, which
//   the caller, taking completion away, would only drop again. The lent
//   completer must outlive the setLineEdit() call only.
// prepareField is called on the field before the list takes it, so that
// anything it installs there comes before what the list installs.
QComboBox* NewEditableList(QWidget& container, QCompleter& lentCompleter,
                           void (*prepareField)(QLineEdit&));

}  // namespace huewright
