#include <QFile>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

struct TeamMenuTest : ::testing::Test {
    TestProgram p;
    void SetUp() override { p.started(); }
    kv::TFKVForside& front() { return p.front(); }
    kv::TFKVSpillere& ed() { return p.editor(); }
    QString caption() { return front().caption(); }
    bool playerMenusEnabled()
    {
        kv::TFKVForside& f = front();
        return f.menuRedSpiller.enabled() && f.menuNySpiller.enabled() && f.menuSletSpiller.enabled()
            && f.menuRedHold.enabled() && f.MenuResPts.enabled();
    }
    QString newTeam(const QString& name) { return p.newTemplateTeam(name); }
};

TEST_F(TeamMenuTest, NewTeamFromTheTemplateStartsAnEvening)
{
    EXPECT_EQ(caption(), QStringLiteral("Kavaro"));
    EXPECT_FALSE(playerMenusEnabled());
    const QString path = newTeam(QStringLiteral("Klub.2024.lsf"));
    EXPECT_EQ(p.dialogs.lastFileOptions().filter, QStringLiteral("SMF Spiller Fil|*.lsf"));
    EXPECT_EQ(p.dialogs.lastFileOptions().defaultExtension, QStringLiteral("lsf"));
    EXPECT_EQ(tk::readTextLines(path).size(), 79);
    EXPECT_EQ(ed().HoldFil, path);
    EXPECT_EQ(front().LBHerrer.items(), QStringList({ "Herre1", "Herre2" }));
    EXPECT_EQ(front().LBDamer.items(), QStringList({ "Dame1", "Dame2" }));
    EXPECT_EQ(caption(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Klub.2024"));
    EXPECT_TRUE(playerMenusEnabled());
    EXPECT_TRUE(ed().TiOpdaterRank.enabled());
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("bak")));
}

TEST_F(TeamMenuTest, NewTeamWithTheNameOfAnExistingOneOpensItUnchanged)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    QStringList lines = tk::readTextLines(path);
    lines[0] = QStringLiteral("Ulla");
    tk::writeTextLines(path, lines);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);

    p.dialogs.expectSaveFile(path).expectMessage();
    front().NytHold1.click();
    EXPECT_EQ(
        p.dialogs.texts(tk::ScriptedDialogs::Kind::Message), QStringList({ "Holdnavn eksisterer, vælg et nyt navn" }));
    EXPECT_EQ(tk::readTextLines(path), lines);
    EXPECT_EQ(front().LBDamer.items(), QStringList({ "Dame2", "Ulla" }));
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadGroup);
}

TEST_F(TeamMenuTest, NewTeamThatCannotBeCreatedKeepsTheOpenTeam)
{
    const QString open = newTeam(QStringLiteral("Klub.lsf"));
    p.dialogs.expectSaveFile(p.path(QStringLiteral("mangler/Nyt.lsf"))).expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().NytHold1.click(); }));
    EXPECT_EQ(ed().HoldFil, open);
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QLatin1String("Nyt.lsf")));

    p.dialogs.expectSaveFile(std::nullopt);
    front().NytHold1.click();
    EXPECT_EQ(ed().HoldFil, open);
}

TEST_F(TeamMenuTest, OpenTeamStartsInTheProgramFolder)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    const QString other = p.path(QStringLiteral("Andet.lsf"));
    QFile::copy(path, other);
    p.dialogs.expectOpenFile(std::nullopt);
    front().menuHentHold.click();
    EXPECT_EQ(p.dialogs.lastFileOptions().initialDir, p.engine().ProgramMappe);
    EXPECT_EQ(ed().HoldFil, path);

    p.dialogs.expectOpenFile(other);
    front().menuHentHold.click();
    EXPECT_EQ(ed().HoldFil, other);
    EXPECT_EQ(caption(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Andet"));
}

TEST_F(TeamMenuTest, TeamThatCannotBeReadIsNotActivated)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    front().LBAktSpillere.add(QStringLiteral("Herre1"));
    p.dialogs.expectOpenFile(p.path(QStringLiteral("findes.ikke.lsf"))).expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().menuHentHold.click(); }));
    EXPECT_EQ(ed().HoldFil, path);
    EXPECT_EQ(front().LBAktSpillere.items(), QStringList({ "Herre1" }));
    EXPECT_EQ(caption(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Klub"));
}

TEST_F(TeamMenuTest, DeleteTeamAsksFirstAndKeepsTheTeamInMemory)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    const QString question
        = QStringLiteral("Sikker på at du vil fjerne \"%1\" fra listen - alle data forsvinder!?").arg(path);
    p.dialogs.expectOpenFile(path).expectConfirm(false);
    front().menuSletHold.click();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(p.dialogs.lastFileOptions().initialDir, QString());

    p.dialogs.expectOpenFile(path).expectConfirm(true);
    front().menuSletHold.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm), QStringList({ question, question }));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("bak")));
    EXPECT_EQ(ed().HoldFil, path);
    EXPECT_EQ(ed().AntalSpillere(), 4);

    // A file that cannot be deleted (already gone) is passed over quietly.
    p.dialogs.expectOpenFile(path).expectConfirm(true);
    front().menuSletHold.click();
}

TEST_F(TeamMenuTest, EditTeamTableAsksBeforeOpeningTheEditor)
{
    newTeam(QStringLiteral("Klub.lsf"));
    p.dialogs.expectConfirm(false);
    front().menuRedHold.click();
    EXPECT_FALSE(ed().visible());
    p.dialogs.expectConfirm(true);
    front().menuRedHold.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).value(1), QStringLiteral("Gå til Holdredigering?"));
    EXPECT_TRUE(ed().visible());
    EXPECT_FALSE(front().enabled());
}

// A team read after a whole evening starts a new one: one round with empty
// courts, nobody active, sitting out or in stroke training.
TEST_F(TeamMenuTest, ActivationAfterFourRoundsStartsAFreshEvening)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    kv::TFKVForside& f = front();
    f.SEBaner.setValue(2);
    for (int round = 1; round <= 4; ++round) {
        f.AktGrid->setCell(0, 0, QStringLiteral("Herre1"));
        f.AktGrid->setCell(1, 0, QStringLiteral("Dame1"));
        f.BtnNyRunde.setEnabled(true);
        if (round < 4)
            f.BtnNyRunde.click();
    }
    f.SEBaner.setValue(1); // court 2 of round 4 now out of sight
    f.LBOversiddere.add(QStringLiteral("Herre2"));
    f.LBSlagTr.add(QStringLiteral("Dame2"));
    f.CBSlagTr.setChecked(true);
    f.BtnGetResult.setEnabled(true);

    p.dialogs.expectOpenFile(path);
    f.menuHentHold.click();
    EXPECT_EQ(f.RGAktRunde.items(), QStringList({ "Runde 1" }));
    EXPECT_EQ(f.RGAktRunde.itemIndex(), 0);
    EXPECT_EQ(f.AktGrid, &f.SGRunde1);
    EXPECT_EQ(f.AntalRunder, 1);
    for (tk::StringGrid* g : f.grids())
        for (int c = 0; c < 11; ++c)
            for (int row = 0; row < 4; ++row)
                EXPECT_TRUE(g->cell(c, row).isEmpty());
    for (tk::StringGrid* g : { &f.SGRunde2, &f.SGRunde3, &f.SGRunde4 })
        EXPECT_FALSE(g->visible());
    EXPECT_TRUE(f.LBAktSpillere.items().isEmpty());
    EXPECT_TRUE(f.LBOversiddere.items().isEmpty());
    EXPECT_TRUE(f.LBSlagTr.items().isEmpty());
    EXPECT_FALSE(f.CBSlagTr.checked());
    for (tk::Button* b : { &f.BtnGenerer, &f.BtnClear, &f.BtnNyRunde, &f.BtnGetResult })
        EXPECT_FALSE(b->enabled());

    // Round 2 made again is empty and brings nobody back into play.
    f.BtnNyRunde.setEnabled(true);
    f.SEBaner.setValue(2);
    f.BtnNyRunde.click();
    EXPECT_TRUE(kv::baneTom(*f.AktGrid, 0));
    EXPECT_TRUE(f.LBAktSpillere.items().isEmpty());
}

} // namespace
