// The icon theme's PNGs against the picture the windows show: the picture's
// own size pixel for pixel, every larger size made of the picture's pixels
// alone, each taken from where it lies in the picture (no blurring, no shift).

#include "ui/looks/icon_and_wordmark.h"

#include <QImage>
#include <QString>
#include <QTest>

#include <algorithm>

namespace {

QString IconPath(int size) {
    return QStringLiteral(HUEWRIGHT_ICON_DIR "/%1x%1/apps/" HUEWRIGHT_APP_ID ".png").arg(size);
}

// Fully transparent pixels are equal whatever colour they carry.
bool SamePixel(QRgb a, QRgb b) { return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0); }

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void rendered_data();
    void rendered();
};

void IconsTest::rendered_data() {
    QTest::addColumn<int>("size");
    for (const int size : {32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(size))) << size;
    }
}

void IconsTest::rendered() {
    QFETCH(int, size);
    const QImage picture =
        huewright::PalettePixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(32, 32));

    QImage icon;
    QVERIFY2(icon.load(IconPath(size), "PNG"), qPrintable(IconPath(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    icon = icon.convertToFormat(QImage::Format_ARGB32);

    // An icon pixel covers the picture's span [x * 32 / size, (x + 1) * 32 / size)
    // across and likewise down; it must equal one of the picture's pixels in it.
    const int n = picture.width();
    for (int y = 0; y < size; ++y) {
        const int firstRow = y * n / size;
        const int lastRow = std::min(((y + 1) * n - 1) / size, n - 1);
        for (int x = 0; x < size; ++x) {
            const int firstColumn = x * n / size;
            const int lastColumn = std::min(((x + 1) * n - 1) / size, n - 1);
            const QRgb pixel = icon.pixel(x, y);
            bool found = false;
            for (int row = firstRow; row <= lastRow && !found; ++row) {
                for (int column = firstColumn; column <= lastColumn && !found; ++column) {
                    found = SamePixel(pixel, picture.pixel(column, row));
                }
            }
            if (!found) {
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1, %2 is #%3, not the picture's pixel at %4, %5")
                        .arg(x)
                        .arg(y)
                        .arg(pixel, 8, 16, QLatin1Char('0'))
                        .arg(firstColumn)
                        .arg(firstRow)));
            }
        }
    }
}

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
