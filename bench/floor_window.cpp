// The floor for start-up figures: the toolkit with one empty window of the
// main window's client size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(537, 320);
    window.setWindowTitle("Floor");
    window.show();
    return application.exec();
}
