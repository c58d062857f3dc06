/*
 * Checks the palette icon and the wordmark pixel by pixel, so a redrawn, rescaled or recoloured
 * picture fails. Each pixel test fetches its pixmap afresh and turns it into an ARGB image, then
 * scans that for size, colours, transparency or shading. The wordmark's colours are checked twice
 * against one set of greys: in the picture as drawn, and in the XPM text compiled into this
 * program. The tests share constants but no changing state, so they can run in any order.
 */
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QtTest>

#include <cstring>

#include "ui/looks/icon_and_wordmark.h"

// The wordmark's own XPM text, to read its colour table as the file has it.
#include "ui/looks/resources/wordmark.xpm"

using namespace huewright;

namespace {

// Must stay one of kWordmarkGreys, since ground pixels are checked against that set too.
constexpr QRgb kGround = 0xFFC0C0C0;

// Where the lettering may lie: columns 0 to 96, rows 4 to 41.
const QRect kLetteringBox(QPoint(0, 4), QPoint(96, 41));

const QSet<QRgb> kWordmarkGreys{
    0xFF6B6B6B, 0xFF737373, 0xFF7B7B7B, 0xFF848484, 0xFF8C8C8C, 0xFF949494, 0xFF9C9C9C, 0xFFA5A5A5,
    0xFFADADAD, 0xFFB5B5B5, 0xFFBDBDBD, 0xFFC6C6C6, 0xFFCECECE, 0xFFD6D6D6, 0xFFC0C0C0, 0xFFFFFFFF,
};

// One fixed format puts alpha in the top byte of each pixel, which the constants here rely on, and
// lets two images be compared without a difference in format.
QImage ArgbImage(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Fully transparent pixels count as one colour, whatever their RGB bits.
QSet<QRgb> ColoursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The value 0 has zero alpha itself, so it cannot coincide with a visible colour.
            // Transparency therefore takes up one of the 16 colours the icon may have.
            colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
        }
    }
    return colours;
}

// Beyond the picture's edge counts as ground.
bool GroundAt(const QImage& image, int x, int y) {
    // The bounds test has to come first, because QImage::pixel gives no usable value outside the
    // image.
    return !image.valid(x, y) || image.pixel(x, y) == kGround;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void paletteIconIs32By32InAtMost16Colours();
    void paletteIconIsSeeThroughOutsideThePalette();
    // Qt Test pairs this with the slot of the same name without _data, and runs that once for each
    // row.
    void paletteIconShowsEachPaint_data();
    void paletteIconShowsEachPaint();
    void paletteIconCarriesThePicture();

    void wordmarkIs100By42InTheSixteenGreys();
    void wordmarkColourTableIsExactlyTheSixteenGreys();
    void wordmarkGroundIsPlainOutsideTheLettering();
    void wordmarkLetteringIsEmbossed();
};

void PicturesTest::paletteIconIs32By32InAtMost16Colours() {
    const QImage icon = ArgbImage(PalettePixmap());
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY2(ColoursOf(icon).size() <= 16,
             qPrintable(QString::number(ColoursOf(icon).size()) + " colours"));
}

void PicturesTest::paletteIconIsSeeThroughOutsideThePalette() {
    const QImage icon = ArgbImage(PalettePixmap());
    QVERIFY(icon.hasAlphaChannel());
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31)}) {
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    }
    // The palette itself is solid, not a faint shape on a clear square.
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            opaque += qAlpha(icon.pixel(x, y)) == 255 ? 1 : 0;
        }
    }
    // More than half of 1024 pixels, so at least 513.
    QVERIFY2(opaque > 32 * 32 / 2, qPrintable(QString::number(opaque) + " opaque pixels"));
}

void PicturesTest::paletteIconShowsEachPaint_data() {
    // Hues are in degrees with both ends included. The ranges do not overlap, so a pixel counts
    // for one paint at most.
    QTest::addColumn<int>("hueFrom");
    QTest::addColumn<int>("hueTo");
    QTest::newRow("magenta") << 290 << 335;
    QTest::newRow("green") << 95 << 145;
    QTest::newRow("red") << -12 << 12;
    QTest::newRow("blue") << 215 << 250;
}

void PicturesTest::paletteIconShowsEachPaint() {
    QFETCH(int, hueFrom);
    QFETCH(int, hueTo);
    const QImage icon = ArgbImage(PalettePixmap());
    int blob = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor colour = QColor::fromRgba(icon.pixel(x, y));
            int hue = colour.hsvHue();
            // Red lies on both sides of 0, while Qt gives hues from 0 to 359. For the red row a
            // hue of 350 becomes -10 and falls within -12 to 12; the other rows start above 0 and
            // keep their hues. A grey has hue -1, which would pass as red, but its saturation of 0
            // rules it out below.
            if (hue > 180 && hueFrom < 0) {
                hue -= 360;
            }
            // Clearly that paint: vivid and bright, not the wood or a shadow.
            if (colour.alpha() == 255 && colour.hsvSaturation() > 200 && colour.value() > 170 &&
                hue >= hueFrom && hue <= hueTo) {
                ++blob;
            }
        }
    }
    QVERIFY2(blob >= 12, qPrintable(QString::number(blob) + " pixels of that paint"));
}

void PicturesTest::paletteIconCarriesThePicture() {
    const QIcon icon = PaletteIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(ArgbImage(icon.pixmap(QSize(32, 32))), ArgbImage(PalettePixmap()));
}

void PicturesTest::wordmarkIs100By42InTheSixteenGreys() {
    const QImage wordmark = ArgbImage(WordmarkPixmap());
    QCOMPARE(wordmark.size(), QSize(100, 42));
    for (int y = 0; y < wordmark.height(); ++y) {
        for (int x = 0; x < wordmark.width(); ++x) {
            // This asks only that no other colour appears; a grey that is never drawn goes
            // unnoticed here.
            QVERIFY2(kWordmarkGreys.contains(wordmark.pixel(x, y)),
                     qPrintable(QStringLiteral("(%1, %2) is #%3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(wordmark.pixel(x, y), 8, 16, QLatin1Char('0'))));
        }
    }
}

void PicturesTest::wordmarkColourTableIsExactlyTheSixteenGreys() {
    // The header line reads "width height colours characters-per-pixel".
    QCOMPARE(QString::fromLatin1(wordmark_xpm[0]), QStringLiteral("100 42 16 1"));
    // As a set, a colour listed twice would leave fewer than 16 members and fail the comparison.
    QSet<QRgb> table;
    for (int i = 1; i <= 16; ++i) {
        const char* entry = wordmark_xpm[i];
        const char* value = std::strstr(entry, " c #");
        QVERIFY2(value != nullptr, entry);
        // Skipping three characters leaves the text starting at the #, as QColor expects. A colour
        // read this way is opaque, matching the FF alpha in kWordmarkGreys.
        table.insert(QColor(QString::fromLatin1(value + 3)).rgba());
    }
    QCOMPARE(table, kWordmarkGreys);
}

void PicturesTest::wordmarkGroundIsPlainOutsideTheLettering() {
    const QImage wordmark = ArgbImage(WordmarkPixmap());
    for (int y = 0; y < wordmark.height(); ++y) {
        for (int x = 0; x < wordmark.width(); ++x) {
            // The box includes its corner points, so what must be plain is rows 0 to 3 and columns
            // 97 to 99.
            if (!kLetteringBox.contains(x, y)) {
                QVERIFY2(wordmark.pixel(x, y) == kGround,
                         qPrintable(QStringLiteral("(%1, %2) is not ground").arg(x).arg(y)));
            }
        }
    }
}

void PicturesTest::wordmarkLetteringIsEmbossed() {
    const QImage wordmark = ArgbImage(WordmarkPixmap());
    QRect lettering;
    int light = 0;
    int dark = 0;
    for (int y = 0; y < wordmark.height(); ++y) {
        for (int x = 0; x < wordmark.width(); ++x) {
            const QRgb pixel = wordmark.pixel(x, y);
            if (pixel == kGround) {
                continue;
            }
            // The rectangle starts out null, and uniting with a null rectangle gives the other
            // one, so it grows into the bounding box of all pixels that are not ground.
            lettering |= QRect(x, y, 1, 1);
            // A top-left edge is lit where the ground lies above-left of it,
            // a bottom-right edge shaded where the ground lies below-right.
            const bool groundAboveLeft = GroundAt(wordmark, x - 1, y - 1);
            const bool groundBelowRight = GroundAt(wordmark, x + 1, y + 1);
            // A pixel with ground on both diagonals, as in a thin stroke, counts as neither edge.
            // For a grey, qGray gives the shared channel value: C6 counts as lit and BD as shaded.
            if (groundAboveLeft && !groundBelowRight && qGray(pixel) > 0xC0) {
                ++light;
            }
            if (groundBelowRight && !groundAboveLeft && qGray(pixel) < 0xC0) {
                ++dark;
            }
        }
    }
    // Six letters spread across most of the box, not a speck.
    QVERIFY2(lettering.width() > 80 && lettering.height() > 25,
             qPrintable(QStringLiteral("lettering spans %1 x %2")
                            .arg(lettering.width())
                            .arg(lettering.height())));
    QVERIFY2(light > 40 && dark > 40,
             qPrintable(QStringLiteral("%1 lit and %2 shaded edge pixels").arg(light).arg(dark)));
}

// Creates the application object before the tests run, which QPixmap needs.
QTEST_MAIN(PicturesTest)
#include "icon_and_wordmark_test.moc"
