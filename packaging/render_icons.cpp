// Renders the program's icon for the hicolor icon theme from its XPM picture:
//
//   render_icons PICTURE.xpm OUTPUT_DIR ICON_NAME SIZE...
//
// writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/ICON_NAME.png for every SIZE. The size
// of the picture itself is written as it is; other sizes are scaled with
// nearest-neighbour sampling, so that every pixel keeps one of the picture's
// own colours and the edges stay crisp.

#include <QDir>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <Qt>

namespace {

int Fail(const QString& message) {
    QTextStream(stderr) << "render_icons: " << message << Qt::endl;
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        return Fail(QStringLiteral("usage: render_icons PICTURE.xpm OUTPUT_DIR ICON_NAME SIZE..."));
    }
    const QString picturePath = QString::fromLocal8Bit(argv[1]);
    const QString outputDir = QString::fromLocal8Bit(argv[2]);
    const QString iconName = QString::fromLocal8Bit(argv[3]);

    QImage picture(picturePath, "XPM");
    if (picture.isNull()) {
        return Fail(QStringLiteral("cannot read %1 as XPM").arg(picturePath));
    }
    if (picture.width() != picture.height()) {
        return Fail(QStringLiteral("%1 is not square").arg(picturePath));
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);

    for (int i = 4; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size < picture.width()) {
            return Fail(QStringLiteral("size %1 is not a whole number of at least %2")
                            .arg(QString::fromLocal8Bit(argv[i]))
                            .arg(picture.width()));
        }
        const QImage icon =
            size == picture.width()
                ? picture
                : picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(folder, iconName);
        if (!QDir().mkpath(folder) || !icon.save(path, "PNG")) {
            return Fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return 0;
}
