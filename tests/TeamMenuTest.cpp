/*
 * Clicks the front page's team menus on a freshly started program and checks the open team, the
 * page and the files on disk afterwards. Dialog answers are queued before the click that asks for
 * them, and TestProgram's destructor fails a test that leaves one unused or meets a dialog it did
 * not queue. The steps of a test share one program: the editor's HoldFil tells which team is open,
 * and the lists and courts of the front page show whether an evening was kept or reset. Clicks
 * that must fail go through runtime.deliver, which then returns false.
 */
#include <QDir>
#include <QFile>
#include <functional>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

// gtest makes a new fixture object for each test, so each gets its own folder, clock and dialogs.
// front() and ed() dereference screens that exist only once started() has built the program, so
// they may not be used before SetUp.
struct TeamMenuTest : ::testing::Test {
    TestProgram p;
    void SetUp() override { p.started(); }
    kv::TFKVForside& front() { return p.front(); }
    kv::TFKVSpillere& ed() { return p.editor(); }
    QString caption() { return front().caption(); }
    // True only if all five are enabled; false says no more than that at least one is disabled.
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
    // The dot inside the name shows that only the last extension is cut off: the caption below
    // says Klub.2024, not Klub.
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

// An existing name asks first; the team then opens as it is.
TEST_F(TeamMenuTest, NewTeamWithTheNameOfAnExistingOneAsksAndOpensItUnchanged)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    QStringList lines = tk::readTextLines(path);
    // The first line is the name of the first player, Dame1. Renaming her on disk only lets the
    // list of women tell which version is loaded: Dame1, Dame2 is still the team in memory, while
    // Dame2, Ulla has been read from the file.
    lines[0] = QStringLiteral("Ulla");
    tk::writeTextLines(path, lines);
    // Read-only for the owner, and readable by the group: the end of the test can then tell that
    // opening the team adds the owner's write permission to the existing ones instead of replacing
    // them.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);

    p.dialogs.expectSaveFile(path).expectConfirm(false);
    front().NytHold1.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm),
        QStringList({ "Holdet \"Klub\" findes allerede. Vil du åbne det?" }));
    EXPECT_EQ(front().LBDamer.items(), QStringList({ "Dame1", "Dame2" })); // as it was

    p.dialogs.expectSaveFile(path).expectConfirm(true);
    front().NytHold1.click();
    // Had the template been written over the existing file, Dame1 would be back in the first line.
    EXPECT_EQ(tk::readTextLines(path), lines);
    EXPECT_EQ(front().LBDamer.items(), QStringList({ "Dame2", "Ulla" }));
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadGroup);
}

TEST_F(TeamMenuTest, NewTeamThatCannotBeCreatedKeepsTheOpenTeam)
{
    const QString open = newTeam(QStringLiteral("Klub.lsf"));
    // The folder "mangler" is never made, so the file cannot be created whatever rights the test
    // runs with.
    p.dialogs.expectSaveFile(p.path(QStringLiteral("mangler/Nyt.lsf"))).expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().NytHold1.click(); }));
    EXPECT_EQ(ed().HoldFil, open);
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QLatin1String("Nyt.lsf")));

    // No file chosen: the click ends without an error or a further dialog, and the team stays
    // open.
    p.dialogs.expectSaveFile(std::nullopt);
    front().NytHold1.click();
    EXPECT_EQ(ed().HoldFil, open);
}

// The team's path goes into lastSession.ini and game plans (Windows-1252):
// one they cannot hold is refused before any file is made or read.
TEST_F(TeamMenuTest, ATeamPathTheFilesCannotHoldIsRefused)
{
    const QString open = newTeam(QStringLiteral("Klub.lsf"));
    const QString polish = p.path(QStringLiteral("Łódź.lsf"));
    p.dialogs.expectSaveFile(polish).expectMessage();
    front().NytHold1.click();
    // Copied only after the first click, so that "Nyt Hold" meets a name with no file behind it.
    // "Hent Hold" then meets a complete, readable team, which leaves its path as the only ground
    // for refusal.
    QFile::copy(open, polish);
    p.dialogs.expectOpenFile(polish).expectMessage();
    front().menuHentHold.click();
    EXPECT_EQ(ed().HoldFil, open);
    // Only the first character that does not fit is named: Windows-1252 has ó, but neither Ł nor
    // ź.
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).value(0),
        kv::TFKVForside::StiTegnFejl.arg(QStringLiteral("Ł"), polish));
    EXPECT_EQ(QDir(p.dir.path()).entryList({ "*.lsf" }), QStringList({ "Klub.lsf", "Łódź.lsf" }));
}

TEST_F(TeamMenuTest, OpenTeamStartsInTheProgramFolder)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    const QString other = p.path(QStringLiteral("Andet.lsf"));
    QFile::copy(path, other);
    p.dialogs.expectOpenFile(std::nullopt);
    front().menuHentHold.click();
    // The options are recorded even when the dialog is answered with no file.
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
    // A mark on the page: activating a team empties this list, so finding Herre1 there afterwards
    // shows that the failed read came before any reset.
    front().LBAktSpillere.add(QStringLiteral("Herre1"));
    p.dialogs.expectOpenFile(p.path(QStringLiteral("findes.ikke.lsf"))).expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().menuHentHold.click(); }));
    EXPECT_EQ(ed().HoldFil, path);
    EXPECT_EQ(front().LBAktSpillere.items(), QStringList({ "Herre1" }));
    EXPECT_EQ(caption(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Klub"));
}

// A picture opened as a team: the message quotes its bytes as printable
// text, short.
TEST_F(TeamMenuTest, AJpegOpenedAsATeamIsReportedInPrintableText)
{
    newTeam(QStringLiteral("Klub.lsf"));
    const QString picture = p.path(QStringLiteral("Billede.lsf"));
    // A JPEG's header, and lines of its bytes: the seventh, the gender, is
    // no number.
    QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\n", 21);
    for (int line = 0; line < 6; ++line) {
        for (int i = 0; i < 200; ++i)
            if (i != '\n' && i != '\r')
                jpeg += char(i + 17 * line);
        jpeg += '\n';
    }
    QFile out(picture);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpeg);
    // Closing flushes the buffered bytes. The QFile lives to the end of the test, so without this
    // the click could read a file that is still incomplete.
    out.close();
    p.dialogs.expectOpenFile(picture).expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().menuHentHold.click(); }));
    const QString said = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0);
    for (const QChar c : said)
        EXPECT_FALSE(c.category() == QChar::Other_Control) << said.toStdString();
    // The text between the first two quotation marks: field 0 is what stands before the first one,
    // field 1 the quoted value.
    const QString quoted = said.section(u'"', 1, 1);
    EXPECT_LE(quoted.size(), 60) << said.toStdString();
    // The dot stands for a byte that is not printable. Finding it also proves that there was a
    // quote to measure, as an empty one would pass the length check too.
    EXPECT_TRUE(quoted.contains(QChar(0x00B7))) << said.toStdString();
}

TEST_F(TeamMenuTest, DeleteTeamAsksFirstAndKeepsTheTeamInMemory)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    const QString question
        = QStringLiteral("Sikker på at du vil fjerne \"%1\" fra listen - alle data forsvinder!?").arg(path);
    p.dialogs.expectOpenFile(path).expectConfirm(false);
    front().menuSletHold.click();
    EXPECT_TRUE(QFile::exists(path));
    // Unlike "Hent Hold", which starts in the program folder, this dialog is given no folder.
    EXPECT_EQ(p.dialogs.lastFileOptions().initialDir, QString());

    p.dialogs.expectOpenFile(path).expectConfirm(true);
    front().menuSletHold.click();
    // texts() keeps every confirmation since the start, so the refused question and the accepted
    // one are both in the list.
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
    // The front page is disabled while the editor is open.
    EXPECT_FALSE(front().enabled());
}

// Another team, a new team or a game plan taking the page: the evening on
// the courts goes to the open team's match list first, as closing writes it,
// and only once.
TEST_F(TeamMenuTest, OpeningAnotherTeamKeepsTheEveningInItsMatchList)
{
    const QString klub = newTeam(QStringLiteral("Klub.lsf"));
    const QString andet = newTeam(QStringLiteral("Andet.lsf"));
    // The plan names klub as its team and has nobody on court, so all three cases can share the
    // checks at the end of the loop.
    const QString plan = p.path(QStringLiteral("Aften.GPL"));
    tk::writeTextLines(plan,
        { "HoldFil:", klub, "--", "Herrer:", "--", "Damer:", "--", "Aktive Spillere", "--", "Sidste Runde:", "1", "--",
            "Antal Baner:", "1", "--", "Runde 1:", "", "", "", "", "--" });
    const QString matchList = p.path(QStringLiteral("Kampliste_Andet.txt"));
    // Each case queues its answers only when it is called. Queued earlier, they would stand ahead
    // of the answer that reopens Andet in the loop.
    struct Case {
        const char* how;
        std::function<void()> open;
    } cases[] = {
        { "Hent Hold",
            [&] {
                p.dialogs.expectOpenFile(klub);
                front().menuHentHold.click();
            } },
        { "Nyt Hold, an existing name",
            [&] {
                p.dialogs.expectSaveFile(klub).expectConfirm(true);
                front().NytHold1.click();
            } },
        { "a game plan",
            [&] {
                p.dialogs.expectOpenFile(plan);
                front().HentRunde1.click();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Removes the list of the previous case, so that the lines counted below can only come
        // from this one.
        QFile::remove(matchList);
        // The previous case left Klub open, so Andet has to be opened again before it can have an
        // evening to lose.
        p.dialogs.expectOpenFile(andet);
        front().menuHentHold.click();
        front().SEBaner.setValue(1);
        // The column is the court and the row a place on it; rows 0 and 2 are opponents here. The
        // number after the colon is the player's score, so "Herre1: 1" against "Herre2: 0" becomes
        // "Herre1 - Herre2 : 1 - 0" in the match list.
        front().AktGrid->setCell(0, 0, QStringLiteral("Herre1: 1"));
        front().AktGrid->setCell(0, 2, QStringLiteral("Herre2: 0"));
        c.open();
        const QStringList lines = tk::readTextLines(matchList);
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines.value(0), QStringLiteral("Herre1 - Herre2 : 1 - 0"));
        EXPECT_EQ(ed().HoldFil, klub);
        EXPECT_TRUE(front().AktGrid->cell(0, 0).isEmpty());
    }
    // Closed now, nothing is written twice.
    EXPECT_TRUE(front().close());
    EXPECT_EQ(tk::readTextLines(matchList).size(), 6);
    // Klub was open between the cases too, but with empty courts, and such an evening leaves no
    // match list.
    EXPECT_FALSE(QFile::exists(p.path(QStringLiteral("Kampliste_Klub.txt"))));
}

// A match list that cannot be written lets the organiser stay with the
// evening; a team that cannot be read changes nothing.
TEST_F(TeamMenuTest, AnotherTeamWaitsForAMatchListThatCannotBeWrittenAndForAReadableFile)
{
    const QString klub = newTeam(QStringLiteral("Klub.lsf"));
    const QString andet = newTeam(QStringLiteral("Andet.lsf"));
    // A folder cannot be opened for writing even by root, whom a read-only file would not stop.
    QDir(p.dir.path()).mkdir(QStringLiteral("Kampliste_Andet.txt")); // a folder in its place
    front().SEBaner.setValue(1);
    front().AktGrid->setCell(0, 0, QStringLiteral("Herre1"));
    p.dialogs.expectOpenFile(klub).expectConfirm(false);
    front().menuHentHold.click();
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm)
                    .value(0)
                    .endsWith(QStringLiteral("Kamplisten kunne ikke gemmes. Vil du skifte hold uden at gemme den?")));
    EXPECT_EQ(ed().HoldFil, andet);
    EXPECT_EQ(front().AktGrid->cell(0, 0), QStringLiteral("Herre1"));

    const QString bad = p.path(QStringLiteral("Bad.lsf"));
    // The seventh line is the gender, after the name, three shares and two partners, and "x" is no
    // number. The match list still cannot be written, yet no confirmation is queued: the file has
    // to fail before that question is asked, or the unexpected dialog would fail the test.
    tk::writeTextLines(bad, { "Anna", "30", "40", "30", "0", "0", "x" });
    p.dialogs.expectOpenFile(bad).expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { front().menuHentHold.click(); }));
    EXPECT_EQ(ed().HoldFil, andet);
    EXPECT_EQ(front().AktGrid->cell(0, 0), QStringLiteral("Herre1"));
    QDir(p.dir.path()).rmdir(QStringLiteral("Kampliste_Andet.txt"));
}

// A team read after a whole evening starts a new one: one round with empty
// courts, nobody active, sitting out or in stroke training.
TEST_F(TeamMenuTest, ActivationAfterFourRoundsStartsAFreshEvening)
{
    const QString path = newTeam(QStringLiteral("Klub.lsf"));
    kv::TFKVForside& f = front();
    f.SEBaner.setValue(2);
    // Three clicks make rounds 2 to 4, and the last pass only fills round 4. AktGrid is read anew
    // each time because it moves to the grid of the new round.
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

    // The team that is already open: reading its file again resets the evening just as another
    // team would.
    p.dialogs.expectOpenFile(path);
    f.menuHentHold.click();
    EXPECT_EQ(f.RGAktRunde.items(), QStringList({ "Runde 1" }));
    EXPECT_EQ(f.RGAktRunde.itemIndex(), 0);
    EXPECT_EQ(f.AktGrid, &f.SGRunde1);
    EXPECT_EQ(f.AntalRunder(), 1);
    // Goes through hidden grids and columns as well: court 2, column 1, was filled in each round
    // and then hidden by lowering the number of courts to 1.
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
    // Column 0 of this grid held Herre1 before the team was read, so a grid merely hidden and not
    // emptied would show him again here.
    EXPECT_TRUE(kv::baneTom(*f.AktGrid, 0));
    EXPECT_TRUE(f.LBAktSpillere.items().isEmpty());
}

} // namespace
