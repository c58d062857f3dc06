// A second floor: the first with two labels of text, one in each of the main
// window's two fonts. Against the first floor it shows what drawing any text
// at all costs: fontconfig, the font database, two faces, shaping. Built a
// second time as offscreen_text_floor, which quits after its first paint, for
// counting its instructions against offscreen_startup's.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

#ifdef HUEWRIGHT_QUIT_AFTER_FIRST_PAINT
#include "first_paint_quit.h"
#endif

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(537, 320);
    window.setWindowTitle("Floor");
    auto* caption = new QLabel(QStringLiteral("Background (BGCOLOR) : "), &window);
    QFont captionFont(QStringLiteral("Liberation Sans"));
    captionFont.setPointSizeF(7);
    caption->setFont(captionFont);
    auto* preview = new QLabel(QStringLiteral(" This is how the main text will look"), &window);
    // The preview's family as Huewright asks for it (PreviewFamily in
    // ui/windows/main_window_layout.cpp): Times New Roman where installed,
    // else Liberation Serif by its own name.
    const QStringList installed = QFontDatabase::families();
    const QString serif = installed.contains(QStringLiteral("Times New Roman")) ||
                                  !installed.contains(QStringLiteral("Liberation Serif"))
                              ? QStringLiteral("Times New Roman")
                              : QStringLiteral("Liberation Serif");
    preview->setFont(QFont(serif, 12));
    preview->move(0, 40);
#ifdef HUEWRIGHT_QUIT_AFTER_FIRST_PAINT
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
#endif
    window.show();
    return application.exec();
}
