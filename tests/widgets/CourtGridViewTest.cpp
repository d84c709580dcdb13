// The front page in the window sizes clubs have (a 4:3 projector, the
// design's own, a full-HD screen) with few and many courts and long Danish
// names: the courts use the room beside and below them, every name shows
// whole where the columns allow it and none is drawn below 11 pixels, each
// court is titled with its number and type, and nothing overlaps.
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <iostream>

#include "ProgramWindow.h"
#include "frontpage/RoundResults.h"
#include "tests/TestProgram.h"
#include "toolkit/TextFile.h"
#include "toolkit/qt/FormView.h"

namespace {

// Thirty characters each: "Søren Østergård Kjærbølling 07".
QString longName(int i)
{
    return QStringLiteral("Søren Østergård Kjærbølling %1").arg(i, 2, 10, QLatin1Char('0'));
}

constexpr int Men = 24, Women = 20;

QStringList longNamedTeam()
{
    QStringList lines;
    for (int i = 0; i < Men + Women; ++i) {
        lines << longName(i);
        for (const char* v : { "30", "40", "30", "0", "0" })
            lines << QString::fromLatin1(v);
        lines << QString::number(i < Men ? 1 : 2) << QStringLiteral("1");
        for (int k = 0; k < 12; ++k)
            lines << QStringLiteral("0");
    }
    return lines;
}

class CourtGridWindow : public ProgramWindowTest {
protected:
    kv::TFKVForside* f = nullptr;

    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        f = &p.front();
        const QString team = p.path(QStringLiteral("Onsdag.lsf"));
        tk::writeTextLines(team, longNamedTeam());
        p.editor().HoldFil = team;
        p.editor().HentHold();
        f->OpdaterSpillerListe();
        // Four rounds on the page, the first one current.
        f->SEBaner.setValue(11);
        for (int i = 0; i < 3; ++i)
            f->BtnNyRundeClick();
        f->RGAktRunde.setItemIndex(0);
    }

    // The window at an outer size, with `courts` courts of round 1 filled:
    // a men's double, a mix and a women's double in turn.
    void show(QSize size, int courts)
    {
        f->setMaximized(false);
        f->resize(size.width(), size.height());
        f->SEBaner.setValue(courts);
        int men = 0, women = Men;
        for (int c = 0; c < courts; ++c)
            for (int row = 0; row < 4; ++row) {
                const bool woman = c % 3 == 2 || (c % 3 == 1 && row >= 2);
                f->SGRunde1.setCell(c, row, longName(woman ? women++ : men++));
            }
        QCoreApplication::processEvents();
    }

    QTableWidget* court(const char* name) const { return widgetOn<QTableWidget>(*f, name); }
};

// Every visible control of the page, in the page's coordinates.
std::vector<std::pair<QWidget*, QRect>> shownControls(tk::qt::FormView& window)
{
    std::vector<std::pair<QWidget*, QRect>> out;
    for (QWidget* w : window.clientArea().findChildren<QWidget*>()) {
        const QWidget* parent = w->parentWidget();
        const bool control = parent == &window.clientArea()
            || (parent && parent->parentWidget() == &window.clientArea() && !parent->objectName().isEmpty());
        if (control && !w->objectName().isEmpty() && w->isVisibleTo(&window))
            out.emplace_back(w, QRect(w->mapTo(&window.clientArea(), QPoint(0, 0)), w->size()));
    }
    return out;
}

// A round's court titles in court order: its header's, or each band's row
// of titles when its courts lie in bands.
QStringList courtTitles(const QTableWidget& grid)
{
    QStringList titles;
    const bool banded = !grid.horizontalHeader()->isVisible();
    for (int r = 0; r < (banded ? grid.rowCount() : 1); r += 5)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (const QTableWidgetItem* item = banded ? grid.item(r, c) : grid.horizontalHeaderItem(c);
                item && !item->text().isEmpty())
                titles << item->text();
    return titles;
}

// The names of a grid drawn narrower than their text.
int namesCut(const QTableWidget& grid)
{
    const QFontMetrics metrics(grid.font());
    int cut = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (const QTableWidgetItem* item = grid.item(r, c); item && (item->flags() & Qt::ItemIsSelectable))
                cut += metrics.horizontalAdvance(item->text()) + 6 > grid.columnWidth(c) ? 1 : 0;
    return cut;
}

TEST_F(CourtGridWindow, CourtsAreReadableAndNothingOverlapsAtTheSizesClubsHave)
{
    const QSize sizes[] = { { 1024, 768 }, { 1292, 775 }, { 1920, 1080 } };
    for (const QSize size : sizes)
        for (const int courts : { 3, 6, 11 }) {
            SCOPED_TRACE(testing::Message() << size.width() << 'x' << size.height() << ", " << courts << " courts");
            show(size, courts);
            tk::qt::FormView& page = window(*f);
            QTableWidget* grid = court("SGRunde1");
            const QStringList titles = courtTitles(*grid);
            ASSERT_EQ(titles.size(), courts);

            // The courts take the room left of the ranking panel.
            const QWidget* ranking = widgetOn<QWidget>(*f, "PaHerre");
            EXPECT_GE(grid->geometry().right(), ranking->geometry().left() - 12);
            EXPECT_LT(grid->geometry().right(), ranking->geometry().left());

            // Titled "Bane n" with the type of the complete court.
            for (int c = 0; c < courts; ++c) {
                const QString& title = titles[c];
                EXPECT_TRUE(title.startsWith(QStringLiteral("Bane %1").arg(c + 1))) << title.toStdString();
                EXPECT_TRUE(title.endsWith(c % 3 == 1 ? QStringLiteral("Mix") : QStringLiteral("Double")))
                    << title.toStdString();
            }
            EXPECT_FALSE(widgetOn<QWidget>(*f, "lblBaneNr1")->isVisible()) << "the titles replace the labels";

            // Names whole on 3 and 6 courts, the current round laid in
            // bands where its columns would cut them, beside three rounds
            // of 11 courts.
            if (courts <= 6) {
                EXPECT_EQ(namesCut(*grid), 0);
            }
            // A row holds its text.
            EXPECT_GE(grid->rowHeight(0), QFontMetrics(grid->font()).height());

            // No name drawn below 11 pixels.
            for (QWidget* w : page.clientArea().findChildren<QWidget*>()) {
                const bool names = qobject_cast<QListWidget*>(w) || qobject_cast<QTableWidget*>(w)
                    || qobject_cast<QPlainTextEdit*>(w);
                if (names && w->isVisibleTo(&page)) {
                    EXPECT_GE(QFontInfo(w->font()).pixelSize(), 11) << w->objectName().toStdString();
                }
            }

            // No control overlaps another (the captions' fit is measured
            // with the other windows).
            const auto shown = shownControls(page);
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t k = i + 1; k < shown.size(); ++k) {
                    const auto& [a, ra] = shown[i];
                    const auto& [b, rb] = shown[k];
                    if (a->isAncestorOf(b) || b->isAncestorOf(a))
                        continue;
                    EXPECT_FALSE(ra.intersects(rb))
                        << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
                }
        }
}

// WCAG's contrast of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A fresh evening (one round) at the three sizes an organiser meets: a
// window beside the court board, a 4:3 projector, full HD. Names of 30
// letters show whole on 6 courts from 1024 x 768 on and on 11 in full HD;
// no text of the page is below 11 pixels; grey texts read on their
// background; nothing overlaps.
TEST_F(CourtGridWindow, NamesAreWholeAndTextsReadableInAFreshEvening)
{
    // Back to one round, as a new organiser starts.
    p.editor().HentHold();
    f->NulstilRunder();
    struct Case {
        QSize size;
        int courts;
        bool whole;
    };
    const Case cases[] = { { { 960, 700 }, 6, false }, { { 960, 700 }, 11, false }, { { 1024, 768 }, 6, true },
        { { 1024, 768 }, 11, false }, { { 1920, 1080 }, 6, true }, { { 1920, 1080 }, 11, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << 'x' << c.size.height() << ", " << c.courts << " courts");
        show(c.size, c.courts);
        tk::qt::FormView& page = window(*f);
        QTableWidget* grid = court("SGRunde1");
        const QFontMetrics metrics(grid->font());
        int names = 0, cut = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (QTableWidgetItem* item = grid->item(r, col); item && (item->flags() & Qt::ItemIsSelectable)) {
                    ++names;
                    cut += metrics.horizontalAdvance(item->text()) + 6 > grid->columnWidth(col) ? 1 : 0;
                    EXPECT_GE(grid->rowHeight(r), metrics.height()) << "row " << r;
                }
        EXPECT_EQ(names, 4 * c.courts);
        if (c.whole) {
            EXPECT_EQ(cut, 0);
        }
        // Every court keeps its title: one per court, in its band.
        int titles = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (QTableWidgetItem* item = grid->item(r, col); item && item->text().startsWith(u"Bane "))
                    ++titles;
        if (!grid->horizontalHeader()->isVisible()) {
            EXPECT_EQ(titles, c.courts);
        }

        int smallest = 1000;
        for (QWidget* w : page.findChildren<QWidget*>())
            if (w->isVisibleTo(&page) && w->width() > 0)
                smallest = std::min(smallest, QFontInfo(w->font()).pixelSize());
        EXPECT_GE(smallest, 11);

        const auto shown = shownControls(page);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t k = i + 1; k < shown.size(); ++k)
                if (!shown[i].first->isAncestorOf(shown[k].first) && !shown[k].first->isAncestorOf(shown[i].first)) {
                    EXPECT_FALSE(shown[i].second.intersects(shown[k].second))
                        << shown[i].first->objectName().toStdString() << " overlaps "
                        << shown[k].first->objectName().toStdString();
                }
        std::cout << c.size.width() << 'x' << c.size.height() << ' ' << c.courts << " courts: " << cut << " of "
                  << names << " names cut, smallest font " << smallest << " px\n";
    }

    // The round's results by keys alone in the smallest window: Ctrl+E,
    // each court's sets with Enter between them, the last Enter on "Gem".
    show({ 960, 700 }, 11);
    QWidget& front = window(*f);
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, mods);
    };
    press(Qt::Key_E, Qt::ControlModifier);
    QWidget& results = window(*p.app->roundResults);
    for (int i = 0; i < 50 && QApplication::activeWindow() != &results; ++i)
        QTest::qWait(20);
    ASSERT_EQ(QApplication::activeWindow(), &results);
    for (int court = 0; court < 11; ++court) {
        press(court % 2 ? Qt::Key_1 : Qt::Key_2);
        press(Qt::Key_Return);
        press(court % 2 ? Qt::Key_2 : Qt::Key_0);
        press(Qt::Key_Return);
    }
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("BtnGem"));
    press(Qt::Key_Return);
    for (int i = 0; i < 50 && results.isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(results.isVisible());
    for (int court = 0; court < 11; ++court) {
        EXPECT_TRUE(f->SGRunde1.cell(court, 0).endsWith(court % 2 ? QStringLiteral(": 1") : QStringLiteral(": 2")))
            << court;
        EXPECT_TRUE(f->SGRunde1.cell(court, 2).endsWith(court % 2 ? QStringLiteral(": 2") : QStringLiteral(": 0")))
            << court;
    }

    // Grey texts: the hint of an empty list, the search box's placeholder,
    // a disabled button's caption.
    auto* active = widgetOn<QListWidget>(*f, "LBAktSpillere");
    auto* search = widgetOn<QLineEdit>(*f, "EdSoeg");
    auto* button = widgetOn<QPushButton>(*f, "BtnNyRunde");
    const double hint
        = contrast(active->palette().color(QPalette::PlaceholderText), active->palette().color(QPalette::Base));
    const double placeholder
        = contrast(search->palette().color(QPalette::PlaceholderText), search->palette().color(QPalette::Base));
    const double disabled = contrast(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
        button->palette().color(QPalette::Disabled, QPalette::Button));
    std::cout << "contrast: hint " << hint << ", placeholder " << placeholder << ", disabled button " << disabled
              << "\n";
    EXPECT_GE(hint, 4.5);
    EXPECT_GE(placeholder, 4.5);
    EXPECT_GE(disabled, 4.5);
}

// Four rounds of 6 courts at 1024 x 768: the three earlier rounds give up
// room so that the current round, the one the organiser reads, shows every
// 30-letter name whole; the earlier ones stay in sight, one row a place,
// each row holding its text's height; no round overlaps another.
TEST_F(CourtGridWindow, TheCurrentRoundIsWholeBesideThreeEarlierOnes)
{
    p.editor().HentHold();
    f->NulstilRunder();
    f->setMaximized(false);
    f->resize(1024, 768);
    f->SEBaner.setValue(6);
    for (int round = 0; round < 4; ++round) {
        if (round > 0)
            f->BtnNyRundeClick();
        int men = round, women = Men + round;
        for (int c = 0; c < 6; ++c)
            for (int row = 0; row < 4; ++row) {
                const bool woman = c % 3 == 2 || (c % 3 == 1 && row >= 2);
                f->AktGrid->setCell(c, row, longName(woman ? women++ : men++));
            }
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(f->AktGrid, &f->SGRunde4);

    const char* names[] = { "SGRunde1", "SGRunde2", "SGRunde3", "SGRunde4" };
    std::vector<QRect> rooms;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QTableWidget* grid = court(name);
        ASSERT_TRUE(grid->isVisibleTo(&window(*f)));
        rooms.push_back(grid->geometry());
        const QFontMetrics metrics(grid->font());
        const bool current = name == names[3];
        int shown = 0, cut = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (QTableWidgetItem* item = grid->item(r, col); item && (item->flags() & Qt::ItemIsSelectable)) {
                    ++shown;
                    cut += metrics.horizontalAdvance(item->text()) + 6 > grid->columnWidth(col) ? 1 : 0;
                    EXPECT_GE(grid->rowHeight(r), metrics.height()) << "row " << r;
                }
        EXPECT_EQ(shown, 24);
        if (current) {
            EXPECT_EQ(cut, 0);
        }
        std::cout << name << ": " << grid->geometry().height() << " px high, " << grid->rowCount() << " rows, " << cut
                  << " of 24 names cut\n";
    }
    for (size_t i = 0; i + 1 < rooms.size(); ++i)
        EXPECT_LE(rooms[i].bottom(), rooms[i + 1].top()) << names[i] << " overlaps " << names[i + 1];
}

// The pointer reaches the court under it in the grid's own cells, however
// wide the window draws them.
TEST_F(CourtGridWindow, APressReachesTheCourtItIsOn)
{
    show({ 1920, 1080 }, 3);
    QTableWidget* grid = court("SGRunde1");
    const QRect cell = grid->visualItemRect(grid->item(2, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(3, 3));
    EXPECT_EQ(std::pair(f->SGRunde1.col(), f->SGRunde1.row()), std::pair(2, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.bottomRight() - QPoint(3, 3));
    EXPECT_EQ(std::pair(f->SGRunde1.col(), f->SGRunde1.row()), std::pair(2, 2));
}

} // namespace
