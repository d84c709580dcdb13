// The printed round: a full evening of eleven courts and long Danish names
// printed to PDF, read back as text and as a picture. Every text is there
// whole, on one A4 page, and nothing reaches the edges of the paper.
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "frontpage/RoundPrintView.h"
#include "frontpage/RoundSheet.h"

namespace {

// Distinct names (up to 84) of 30 characters with æ, ø and å.
QString longName(int i)
{
    // Twelve first parts and seven last parts give 84 pairs; number 84 would be the same as number
    // 0.
    static const char* const first[] = { "Åse Birgitte", "Søren Kristian", "Mette Louise", "Bjørn Henrik",
        "Ærtebjerg Anne", "Jørgen Mølgaard", "Kirstine Ågård", "Læssøe Frederik", "Dorthe Bøgelund", "Sørine Åkjær",
        "Ødegaard Niels", "Hanne Skærbæk" };
    static const char* const last[] = { "Kjærgaard-Østergård", "Brøndum-Æbeløsen", "Thøgersen-Ålundsgaard",
        "Sørensen-Bækgaarden", "Frøslev-Ærøskøbing", "Ravnsbæk-Højgaardsen", "Lykkegård-Søndergaard" };
    // The first part changes with each number, the last part with every twelfth. Number 13 takes
    // "Søren Kristian" and "Brøndum-Æbeløsen", 31 characters with the space, so the final n is cut
    // off below.
    QString name = QString::fromUtf8(first[i % 12]) + u' ' + QString::fromUtf8(last[(i / 12) % 7]);
    // Number 12 is "Åse Birgitte Brøndum-Æbeløsen", 29 characters, and gets one ø.
    while (name.size() < 30)
        name += u'ø';
    name.truncate(30);
    // Replaces the last character instead of dropping it, so the name ends in a letter and is
    // still 30 long.
    if (name.endsWith(u' ') || name.endsWith(u'-'))
        name[29] = u'å';
    return name;
}

// Eleven courts of doubles (or singles), the first ones booked, and those
// who sit out.
kv::RoundSheet fullRound(bool doubles, int sitOuts)
{
    kv::RoundSheet sheet { QStringLiteral("Tirsdagsholdet i Ærøskøbing Hal"), QStringLiteral("Runde 1"),
        QStringLiteral("onsdag 24. september 2025"), {}, {} };
    // Runs on through courts and sit-outs, so no name is used twice while the total stays within
    // 84. The doubles case uses 44 + 6 = 50 names, the singles case 22 + 60 = 82.
    int n = 0;
    for (int c = 1; c <= 11; ++c) {
        kv::SheetCourt court { QStringLiteral("Bane %1").arg(c), doubles ? QStringLiteral("Double") : "Single", {},
            {} };
        // Pointers, so that the names go into the court itself and not into copies of its sides.
        for (kv::BoardSide* side : { &court.a, &court.b }) {
            side->names << longName(n++);
            if (doubles)
                side->names << longName(n++);
        }
        // Only courts 1 to 4 have results, so the sheet holds both booked and open courts.
        if (c <= 4) {
            court.a.result = QStringLiteral("2");
            court.b.result = QStringLiteral("1");
        }
        sheet.courts.push_back(court);
    }
    for (int i = 0; i < sitOuts; ++i)
        sheet.sitOuts << longName(n++);
    return sheet;
}

// Waits up to 30 seconds and returns what the program wrote to standard output. A program that
// does not start or finish, or that ends with an error code, fails the test but does not stop it.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether every pixel of the band `mm` wide along each edge is white.
bool edgesBlank(const QImage& page, double mm)
{
    // Millimetres to pixels at 50 dpi, which must match the resolution given to pdftoppm. 10 mm is
    // 19.7 and becomes 19 pixels; 60 mm becomes 118.
    const int band = static_cast<int>(mm / 25.4 * 50);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool inBand = x < band || y < band || x >= page.width() - band || y >= page.height() - band;
            // The limit is a little below 255, so a faint off-white still counts as blank.
            if (inBand && qGray(page.pixel(x, y)) < 250)
                return false;
        }
    return true;
}

TEST(RoundPrint, AFullRoundFitsOneA4PageWhole)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";

    struct Case {
        const char* what;
        kv::RoundSheet sheet;
    };
    // Two ways to fill the page: the most names on the courts, and the longest list of those who
    // sit out.
    const Case cases[] = {
        { "eleven doubles", fullRound(true, 6) },
        { "eleven singles and many who sit out", fullRound(false, 60) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so neither the PDF nor the picture can be left over from the
        // case before.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("runde.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        kv::setUpRoundPrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ASSERT_TRUE(kv::printRoundSheet(printer, c.sheet));

        const QString text
            = run(pdftotext, { QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-") });
        // pdftotext ends each page with a form feed, so the number of them is the number of pages.
        EXPECT_EQ(text.count(u'\f'), 1) << "one page";
        QStringList expected { c.sheet.team, c.sheet.round, c.sheet.date, QStringLiteral("Oversiddere") };
        for (const kv::SheetCourt& court : c.sheet.courts)
            expected << court.title << court.type << court.a.names << court.b.names;
        expected << c.sheet.sitOuts;
        // A name broken over two lines would have a line break inside it and not be found, so this
        // also checks that each text stands unbroken.
        for (const QString& e : expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << " is not in:\n" << text.toStdString();

        // With -singlefile no page number is added to the name, so the picture is side.png. Its
        // standard output is not used.
        run(pdftoppm,
            { QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                dir.filePath(QStringLiteral("side")) });
        const QImage page(dir.filePath(QStringLiteral("side.png")));
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(page.width(), 413, 2); // A4 upright at 50 dpi
        // 297 mm / 25.4 * 50 is 584.6, and 210 mm gives 413.4; two pixels are allowed for
        // rounding.
        EXPECT_NEAR(page.height(), 585, 2);
        EXPECT_TRUE(edgesBlank(page, 10));
        // An empty page would pass the check above, so a band of 60 mm must meet some print.
        EXPECT_FALSE(edgesBlank(page, 60)) << "the page is printed on";
    }
}

TEST(RoundPrint, AFileThatCannotBeWrittenIsReported)
{
    QPrinter printer;
    kv::setUpRoundPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot open its file. This test needs no outside
    // program and runs even where the one above is skipped.
    printer.setOutputFileName(QStringLiteral("/findes/ikke/runde.pdf"));
    EXPECT_FALSE(kv::printRoundSheet(printer, fullRound(false, 0)));
}

} // namespace
