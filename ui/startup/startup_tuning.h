#pragma once

// Start-up tuning: the steps by which the program starts sooner or smaller
// than a plain use of Qt would, each relying on a behaviour of Qt 6.4.2 given
// at its declaration. Should Qt change it, the step may stop paying: pair a
// build with it and one without it (bench/pair_startup.sh, README
// "Start-up") before keeping it.
//
// Saved by each, taken out alone: instructions of an offscreen start up to
// the first paint (callgrind; runs differ by about 0.1 million), and peak
// resident memory on Xvfb (medians differ by about 0.05 MiB).
//
//   step, and where it is taken                    instructions   peak memory
//   UseOneMallocArena: HuewrightApplication        -0.3 M         0.07 to 0.08 MiB
//   FontConfigurationPreload: HuewrightApplication  (see below)   -
//   PluginSearchPause: StartMainWindow             2.0 M          0.24 MiB
//   NewEditableList: BuildMainWindowControls
//     a field of its own, not setEditable()        8.6 M          0.69 MiB
//     entries as a QStringListModel                0.7 M          0.04 MiB
//     a lent completer                             3.7 M          -
//   entries in one insertion: NamedColourCombo     1.5 M          0.09 MiB
//   WindowFontForApplication: StartMainWindow      4.8 M          0.3 MiB
//     on a desktop's font set of 2,549 faces       64.5 M         0.5 MiB
//   the preview's family by its own name:          2.5 M          not measured
//     PreviewFamily in main_window_layout.cpp;
//     on a desktop's font set                      43.1 M
//
// The font configuration thread moves fontconfig's FcInit (27.7 million
// instructions, 32 million on a desktop's font set) off the main thread: on
// X11 it runs while QApplication's constructor waits on the display;
// offscreen the main thread waits for it. Paired on a desktop's font set, it
// brought the map 2.7 ms sooner (41.7 against 44.4 ms) for 2.9 million more
// instructions, the thread's own.

#include <QStringList>

#include <thread>

class QComboBox;
class QCompleter;
class QFont;
class QLineEdit;
class QWidget;

namespace huewright {

// Reads the desktop's font configuration on a thread of its own while the
// toolkit starts; Qt 6.4 reads it with FcInit on the main thread at the first
// text it lays out. fontconfig is thread-safe: should Qt ask first, it reads
// the configuration itself and one copy is dropped.
class FontConfigurationPreload final {
public:
    void Start();

    // Returns once the configuration is read; the destructor waits likewise.
    void Wait();

private:
    std::jthread reader;
};

// One heap for every thread: glibc gives each thread that allocates an arena
// of its own, and the font preload and Qt's X event reader would each take
// one for a few small blocks. Call before any thread starts: a thread keeps
// the arena it first allocated from.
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
// - its entries a QStringListModel of plain strings, not an item object each;
// - made editable through setLineEdit() with a field of its own: Qt 6.4's
//   setEditable() with Fusion also builds the drop-down at once;
// - the field handed over holding the lent completer (which need outlive the
//   call only): setLineEdit() gives a field without one a completer of its
//   own, which the caller would only drop again.
// prepareField runs on the field before the list takes it, so that what it
// installs there comes before what the list installs.
QComboBox* NewEditableList(QWidget& container, QCompleter& lentCompleter,
                           void (*prepareField)(QLineEdit&));

// Makes the windows' own font the application's, before any control is
// built, while the popups Qt draws for the program over its windows keep the
// desktop's font, given them by class as read now, when the program starts:
// - QTipLabel, the tooltips;
// - QMenu, the boxes' and lists' context menus and the menu bar's overflow.
// The lists' drop-downs are not among them: Qt 6.4's QComboBox gives its
// drop-down the list's own font, the window's.
// Qt 6.4's QLineEdit lays its empty text out once in the application's font
// before taking its own. Left as the desktop's, that font is a face of its
// own to load, and where it is "Sans Serif", as on a bare X server or
// offscreen, Qt finds no file for the name and has fontconfig sort a list of
// fallbacks over every face installed. The windows' font is a face they load
// anyway.
// Once set, the application's font no longer follows the desktop's, and the
// popups keep the fonts read here: a desktop font changed while the program
// runs shows at its next start (on Qt 6.4 it did not reach the tooltips
// before either).
void WindowFontForApplication(const QFont& windowFont);

}  // namespace huewright
