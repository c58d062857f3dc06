// The help page that F1 shows inside the program is the README's "Using
// Huewright" section, word for word: the page ships in the program, the
// README is what the project shows, and an edit to one alone fails here.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "ui/windows/help_window.h"

using namespace huewright;

namespace {

// The section's text: from its heading to the next section's, without the
// heading and the comment that says where the page lies.
QString ReadmeSection(const QString& readme, const QString& heading) {
    const qsizetype start = readme.indexOf(QLatin1String("\n## ") + heading + QLatin1Char('\n'));
    if (start < 0) {
        return {};
    }
    const qsizetype body = start + heading.size() + 5;
    const qsizetype end = readme.indexOf(QLatin1String("\n## "), body);
    QString section = readme.mid(body, end < 0 ? -1 : end - body);
    section.remove(QRegularExpression(QStringLiteral("<!--.*?-->"),
                                      QRegularExpression::DotMatchesEverythingOption));
    return section.trimmed();
}

}  // namespace

class HelpPageTest : public QObject {
    Q_OBJECT

private slots:
    void pageIsTheReadmesUserSection();
};

void HelpPageTest::pageIsTheReadmesUserSection() {
    QFile readme(QStringLiteral(HUEWRIGHT_README));
    QVERIFY2(readme.open(QIODevice::ReadOnly), HUEWRIGHT_README);
    const QString section =
        ReadmeSection(QString::fromUtf8(readme.readAll()), QStringLiteral("Using Huewright"));
    QVERIFY2(!section.isEmpty(), "the README has no section \"Using Huewright\"");
    const QString page = HelpPageMarkdown().trimmed();
    QVERIFY2(!page.isEmpty(), "the program carries no help page");

    // The first line where they part, to say which one to bring in line.
    const QStringList readmeLines = section.split(QLatin1Char('\n'));
    const QStringList pageLines = page.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(readmeLines.size(), pageLines.size()); ++i) {
        const QString inReadme = readmeLines.value(i, QStringLiteral("(the end)"));
        const QString onPage = pageLines.value(i, QStringLiteral("(the end)"));
        QVERIFY2(inReadme == onPage,
                 qPrintable(QStringLiteral("line %1 of the section differs:\n  README: %2\n  page:   %3")
                                .arg(i + 1)
                                .arg(inReadme, onPage)));
    }
}

QTEST_MAIN(HelpPageTest)
#include "help_page_test.moc"
