// The named-colour table against Qt's own copy of the web's colour keywords.

#include <QColor>
#include <QtTest>

#include "core/named_colour_table.h"

using namespace huewright;

namespace {

// The keyword a display name stands for: lower case, without the " *" that
// marks the HTML 4 colours, and with the two names spelt as users know them.
QString Keyword(std::string_view displayName) {
    QString keyword =
        QString::fromLatin1(displayName.data(), qsizetype(displayName.size())).toLower();
    if (keyword.endsWith(QLatin1String(" *"))) {
        keyword.chop(2);
    }
    if (keyword == QLatin1String("springreen")) {
        return QStringLiteral("springgreen");
    }
    if (keyword == QLatin1String("steelbue")) {
        return QStringLiteral("steelblue");
    }
    return keyword;
}

}  // namespace

class NamedColoursTest : public QObject {
    Q_OBJECT

private slots:
    void everyRowIsTheWebColourOfItsName_data();
    void everyRowIsTheWebColourOfItsName();
};

void NamedColoursTest::everyRowIsTheWebColourOfItsName_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QColor>("colour");

    for (const NamedColour& row : kNamedColourTable) {
        const QByteArray name(row.displayName.data(), qsizetype(row.displayName.size()));
        QTest::newRow(name.constData())
            << Keyword(row.displayName)
            << QColor(row.colour.red, row.colour.green, row.colour.blue);
    }
}

void NamedColoursTest::everyRowIsTheWebColourOfItsName() {
    QFETCH(QString, keyword);
    QFETCH(QColor, colour);

    const QColor qtColour = QColor::fromString(keyword);
    QVERIFY2(qtColour.isValid(), qPrintable(keyword + " is no colour keyword"));
    QCOMPARE(qtColour, colour);
}

QTEST_MAIN(NamedColoursTest)
#include "named_colours_test.moc"
