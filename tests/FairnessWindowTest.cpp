// "Retfærdighed" on the program: the report made from the front page's
// rounds, the player table and the match list, and its export as CSV.
#include <QFile>

#include "TestProgram.h"
#include "ranking/FairnessWindow.h"
#include "toolkit/TextFile.h"

namespace {

using Kind = tk::ScriptedDialogs::Kind;

const QString Sep = QStringLiteral("---------------------------------");

class FairnessWindow : public ::testing::Test {
protected:
    TestProgram p;
    kv::FairnessWindow& window() { return *p.app->fairness; }
    kv::TFKVForside& f() { return p.front(); }

    void SetUp() override
    {
        p.started();
        EXPECT_FALSE(f().menuRetfaerdighed.enabled()); // no team yet
        p.newTemplateTeam(); // Dame1, Dame2 (women), Herre1, Herre2 (men)
        EXPECT_TRUE(f().menuRetfaerdighed.enabled());
    }

    // Round 1 a booked mix on the one court; round 2 the men's single, the
    // women sitting out.
    void playTwoRounds()
    {
        f().SEBaner.setValue(1);
        const QStringList mix { "Dame1: 2", "Herre1: 2", "Dame2: 1", "Herre2: 1" };
        for (int row = 0; row < 4; ++row)
            f().AktGrid->setCell(0, row, mix[row]);
        f().BtnNyRunde.setEnabled(true);
        f().BtnNyRunde.click();
        f().AktGrid->setCell(0, 0, QStringLiteral("Herre1"));
        f().AktGrid->setCell(0, 2, QStringLiteral("Herre2"));
        f().rounds.at(1).sitOuts = QStringList { "Dame1", "Dame2" };
    }

    void writeMatchList(const QStringList& lines)
    {
        tk::writeTextLines(p.path(QStringLiteral("Kampliste_Klub.txt")), lines);
    }

    const kv::fairness::Row& row(const char* name)
    {
        for (const auto& r : window().report().rows)
            if (r.name == QString::fromUtf8(name))
                return r;
        throw std::logic_error(name);
    }
};

TEST_F(FairnessWindow, TheMenuOpensTheReportOfTheEveningAndTheMatchList)
{
    playTwoRounds();
    // An evening before: Gammel has left the team; with Herre1 and two more
    // a double.
    writeMatchList({ "Gammel/Herre1 - Dame1/Herre2 : 1 - 2", "RUNDE 2", "Herre1 - Herre2 : 2 - 0",
        "Dame1 - Dame2 : 0 - 2", "RUNDE 1", Sep, "01-09-2026", Sep, "" });
    int reports = 0;
    window().reportChanged.connect([&] { ++reports; });

    f().menuRetfaerdighed.click();
    ASSERT_TRUE(window().visible());
    EXPECT_FALSE(f().enabled());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(window().caption(), QStringLiteral("Retfærdighed: Klub"));
    ASSERT_EQ(window().report().rows.size(), 4u);
    EXPECT_EQ(row("Dame1").evening.present, 2);
    EXPECT_EQ(row("Dame1").evening.satOut, 1);
    EXPECT_EQ(row("Dame1").evening.matches, (kv::fairness::PerKind { 0, 0, 1 }));
    EXPECT_EQ(row("Herre1").evening.matches, (kv::fairness::PerKind { 1, 0, 1 }));
    EXPECT_EQ(row("Dame2").season.satOut, 1);
    EXPECT_EQ(row("Herre2").season.matches, (kv::fairness::PerKind { 1, 1, 0 }));
    // Evening: the women sat out once, the men never. Deviations, against
    // 30/40/30, 30/45/25, 70/25/5, 30/40/30: Dame1 0/0/100 140/3, Dame2
    // 150/3, Herre1 50/0/50 90/3, Herre2 80/3; mean 460/12 = 38.3.
    // Season: Dame2 played one of two rounds, the others both; Dame2
    // 100/0/0 140/3, Dame1 and Herre2 50/50/0 60/3, Herre1 50/3; mean
    // 310/12 = 25.8.
    // Herre1 and Herre2 met again as opponents on both evenings: one pair
    // each time, counted for both players.
    EXPECT_EQ(row("Herre1").evening.opponentsAgain, 1);
    EXPECT_EQ(row("Herre2").season.opponentsAgain, 1);
    EXPECT_EQ(row("Dame1").evening.opponentsAgain + row("Dame1").season.opponentsAgain, 0);
    EXPECT_EQ(row("Herre1").evening.partnersAgain + row("Herre1").season.partnersAgain, 0);
    EXPECT_EQ(window().LblOversigt.caption(),
        QStringLiteral("Aftenen: forskel i oversiddere 1, afvigelse fra ønsker 38,3 %-point, makkere igen 0, "
                       "modstandere igen 1.    "
                       "Sæsonen (1 aften): forskel i oversiddere 1, afvigelse fra ønsker 25,8 %-point, makkere "
                       "igen 0, modstandere igen 1."));

    window().BtnLuk.click();
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(f().enabled());
}

TEST_F(FairnessWindow, WithoutRoundsOrMatchListEveryFigureIsNoneYet)
{
    f().menuRetfaerdighed.click();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(window().report().rows.size(), 4u);
    for (const auto& r : window().report().rows)
        EXPECT_EQ(r.evening.present + r.season.present, 0);
    EXPECT_EQ(window().LblOversigt.caption(),
        QStringLiteral("Aftenen: forskel i oversiddere 0, afvigelse fra ønsker –, makkere igen 0, modstandere igen "
                       "0.    "
                       "Sæsonen (0 aftener): forskel i oversiddere 0, afvigelse fra ønsker –, makkere igen 0, "
                       "modstandere igen 0."));
}

TEST_F(FairnessWindow, WhatCannotBeReadIsReportedAndTheWindowStaysClosed)
{
    const QString list = QStringLiteral("Kampliste_Klub.txt");
    tk::StringGrid& table = p.editor().SGSpillere;
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        const char* named;
    } cases[] = {
        { "a match list that is a folder", [&] { QDir(p.dir.path()).mkdir(list); },
            [&] { QDir(p.dir.path()).rmdir(list); }, "Kampliste_Klub.txt" },
        { "a share that is no number", [&] { table.setCell(kv::Kol::ProcD, 2, QStringLiteral("4O")); },
            [&] { table.setCell(kv::Kol::ProcD, 2, QStringLiteral("45")); }, "4O" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        p.dialogs.expectError();
        EXPECT_FALSE(p.app->runtime.deliver([&] { f().menuRetfaerdighed.click(); }));
        EXPECT_TRUE(p.dialogs.texts(Kind::Error).last().contains(QString::fromUtf8(c.named)));
        EXPECT_FALSE(window().visible());
        EXPECT_TRUE(f().enabled());
        c.mend();
    }
    f().menuRetfaerdighed.click();
    EXPECT_TRUE(window().visible());
}

TEST_F(FairnessWindow, TheExportAsksWhereAndWritesTheTableAsUtf8Csv)
{
    playTwoRounds();
    f().menuRetfaerdighed.click();
    const QString file = p.path(QStringLiteral("ud.csv"));

    p.dialogs.expectSaveFile(std::nullopt); // cancelled: nothing written
    window().BtnEksport.click();
    EXPECT_FALSE(QFile::exists(file));

    p.dialogs.expectSaveFile(file);
    window().BtnEksport.click();
    EXPECT_EQ(p.dialogs.lastFileOptions().fileName, QStringLiteral("Retfærdighed_Klub.csv"));
    EXPECT_EQ(p.dialogs.lastFileOptions().defaultExtension, QStringLiteral("csv"));
    EXPECT_EQ(p.dialogs.lastFileOptions().initialDir, p.engine().ProgramMappe);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes, kv::fairness::toCsv(window().report()));
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6); // header, four players, the end of the last line
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Navn,Køn,Ønske %S,")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Dame1,D,30,40,30,2,1,1,0,0,1,0.0,0.0,100.0,46.7,")));

    // A folder that is not there: one message naming the file.
    const QString nowhere = p.path(QStringLiteral("mangler/ud.csv"));
    p.dialogs.expectSaveFile(nowhere);
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { window().BtnEksport.click(); }));
    const QString message = p.dialogs.texts(Kind::Error).value(0);
    EXPECT_TRUE(message.contains(nowhere)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("mappen findes ikke"))) << message.toStdString();
    EXPECT_TRUE(window().visible());
}

} // namespace
