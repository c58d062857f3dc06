// A second floor: the first with two labels of text, one in each of the main
// window's two fonts. Against the first floor it shows what drawing any text
// at all costs: fontconfig, the font database, two faces, shaping.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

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
    preview->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    preview->move(0, 40);
    window.show();
    return application.exec();
}
