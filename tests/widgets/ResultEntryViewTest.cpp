// Result entry in the real windows: the "Resultater" prompts are Qt's input
// dialogs, and a right click on a court books it at once.
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Kavaro.h"
#include "app/KavaroView.h"
#include "frontpage/UKVForside.h"
#include "register/UKVSpillere.h"
#include "tests/TestTeam.h"
#include "toolkit/VirtualClock.h"
#include "toolkit/qt/FormView.h"
#include "toolkit/qt/QtDialogs.h"

namespace {

// Answers the program's prompts one after another as they show, noting
// each prompt's caption and text.
class PromptAnswers : public QObject {
public:
    explicit PromptAnswers(QStringList answers)
        : answers_(std::move(answers))
    {
        // The prompts are modal and hold up the click that opened them, but their event loop still
        // runs timers. Polling this way reaches each new prompt without knowing when it opens.
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start();
    }
    // One entry for each answered prompt, in order, as "caption | text".
    QStringList seen;

private:
    void answer()
    {
        // Other modal windows are left alone. Once the answers are used up a prompt stays open and
        // blocks the test, so the list needs one answer for each prompt.
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog || answers_.isEmpty())
            return;
        seen << dialog->windowTitle() + QStringLiteral(" | ") + dialog->labelText();
        dialog->setTextValue(answers_.takeFirst());
        dialog->accept();
    }
    QStringList answers_;
    QTimer timer_;
};

struct ResultEntryWindow : ::testing::Test {
    QTemporaryDir dir;
    // Read when the fixture is built, before SetUp moves into the temporary folder.
    QString oldCwd = QDir::currentPath();
    tk::VirtualClock clock;
    tk::qt::QtDialogs dialogs;
    std::unique_ptr<kv::Kavaro> app;
    std::unique_ptr<kv::KavaroView> views;

    void SetUp() override
    {
        QDir::setCurrent(dir.path());
        app = std::make_unique<kv::Kavaro>(clock, dialogs, dir.filePath(QStringLiteral("kavaro")));
        views = std::make_unique<kv::KavaroView>(*app);
        app->start();
        clock.advance(110);
        kv::TFKVSpillere& ed = *app->FKVSpillere;
        // The order decides the rows the counter checks use: Anders is in row 1 and Erik in row 3.
        fyldSpillerTabel(ed.SGSpillere,
            { rangSpiller("Anders", "1", "2"), rangSpiller("Bent", "1", "1"), rangSpiller("Erik", "1", "4"),
                rangSpiller("Finn", "1", "3") });
        ed.HoldFil = dir.filePath(QStringLiteral("Hold.lsf"));
        kv::TFKVForside& f = *app->FKVForside;
        f.SEBaner.setValue(2);
        const QStringList names { "Anders", "Bent", "Erik", "Finn" };
        // Cells are given as column, row. Column 0 is court 1, with side A in rows 0 and 1 and
        // side B in rows 2 and 3.
        for (int row = 0; row < 4; ++row)
            f.SGRunde1.setCell(0, row, names[row]);
        // Court 2 is a single: one name at the top of each side, with rows 1 and 3 left empty.
        f.SGRunde1.setCell(1, 0, QStringLiteral("Anders"));
        f.SGRunde1.setCell(1, 2, QStringLiteral("Erik"));
        // The round was put straight into the cells, and a click on a disabled button would do
        // nothing.
        f.BtnGetResult.setEnabled(true);
    }
    void TearDown() override
    {
        // The views were built on the program, so they go first. The working folder is restored
        // before the temporary folder is removed with the fixture.
        views.reset();
        app.reset();
        QDir::setCurrent(oldCwd);
    }
    // A missing widget is recorded as a failure, but null is still returned to the caller.
    template <class W> W* widget(const char* name)
    {
        W* w = views->viewOf(*app->FKVForside).findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QStringList courtShown(int col)
    {
        // A cell without an item reads as empty text. QTableWidget takes row before column, the
        // opposite of the form's own cell calls.
        auto* grid = widget<QTableWidget>("SGRunde1");
        QStringList out;
        for (int row = 0; row < 4; ++row)
            out << (grid->item(row, col) ? grid->item(row, col)->text() : QString());
        return out;
    }
    QString counter(int col, int row) { return app->FKVSpillere->SGSpillere.cell(col, row); }
};

TEST_F(ResultEntryWindow, ResultaterAsksEachCourtInAPromptAndRightClickBooksAtOnce)
{
    // Court 1 gets 2 and 1, court 2 gets 0 and 3. The object must exist before the click, which
    // returns only when the last prompt is answered.
    PromptAnswers prompts({ "2", "1", "0", "3" });
    QTest::mouseClick(widget<QPushButton>("BtnGetResult"), Qt::LeftButton);
    EXPECT_EQ(prompts.seen,
        QStringList({ "Resultat | Antal set Anders Bent", "Resultat | Antal set Erik Finn",
            "Resultat | Antal set Anders ", "Resultat | Antal set Erik " }));
    EXPECT_EQ(courtShown(0), QStringList({ "Anders: 2", "Bent: 2", "Erik: 1", "Finn: 1" }));
    EXPECT_EQ(courtShown(1), QStringList({ "Anders: 0", "", "Erik: 3", "" }));
    EXPECT_EQ(counter(kv::Kol::V_D, 1), QStringLiteral("3"));
    EXPECT_EQ(counter(kv::Kol::V_S, 3), QStringLiteral("4")); // Erik, ranked below Anders, with the bonus

    // A right click on side A of court 2 corrects its result: Erik's win is
    // taken back, and Anders's is booked.
    auto* grid = widget<QTableWidget>("SGRunde1");
    // Row 1 of column 1 is the empty second place on side A, so the click counts for the side and
    // not just for a name. visualRect is in viewport coordinates, hence the click on the viewport.
    const QPoint place = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, place);
    EXPECT_EQ(courtShown(1), QStringList({ "Anders: 1", "", "Erik: 0", "" }));
    // Anders is ranked above Erik, so he gets 3 without the bonus that made Erik's win 4. Erik's 4
    // falls back to 0.
    EXPECT_EQ(counter(kv::Kol::V_S, 1), QStringLiteral("3"));
    EXPECT_EQ(counter(kv::Kol::T_S, 1), QStringLiteral("1"));
    EXPECT_EQ(counter(kv::Kol::V_S, 3), QStringLiteral("0"));
    // Still 1 after the correction: the match is not counted a second time.
    EXPECT_EQ(counter(kv::Kol::T_S, 3), QStringLiteral("1"));
}

} // namespace
