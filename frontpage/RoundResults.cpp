/*
 * Lets the organiser enter the sets won in the current round's matches and books them together.
 * Opening copies names, players and standing results from the front page into one row per match;
 * saving reads the courts again and compares them with that copy before anything is booked. The
 * rows are built once in the constructor and reused at each opening. A row's column ties its boxes
 * to a court in the grid, and -1 takes the row out of use. Enter and saving both walk the rows in
 * use, so before openFrom has filled some they find none.
 */
#include "RoundResults.h"

#include <algorithm>

#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "evening/Evening.h"
#include "frontpage/UKVForside.h"
#include "ranking/ResultBooking.h"
#include "register/UKVSpillere.h"
#include "toolkit/Failure.h"

namespace kv {

namespace {

// A side's names stand one to a line, so that two of 30 letters are whole.
constexpr int Top = 40, RowHeight = 40, SideWidth = 240, Width = 708;
// Room for the window's frame and title bar around its controls.
constexpr int Frame = 36;

std::vector<std::unique_ptr<RoundResults::Row>> makeRows(tk::Control* form)
{
    // Rows are held by pointer so that their controls keep one address: the key handlers and
    // shownRows hand out raw pointers to them.
    std::vector<std::unique_ptr<RoundResults::Row>> rows;
    for (int n = 1; n <= MaxViste; ++n)
        rows.push_back(std::make_unique<RoundResults::Row>(form, n));
    return rows;
}

// An unbooked court gives an empty text, so an untouched empty box compares equal to what stands.
QString standing(const Court& court, Side side)
{
    return court.booked() ? court.result(side) : QString();
}

} // namespace

RoundResults::Row::Row(tk::Control* form, int n)
    : bane(form, QStringLiteral("lblBane%1").arg(n))
    , type(form, QStringLiteral("lblType%1").arg(n))
    , sideA(form, QStringLiteral("lblSideA%1").arg(n))
    , setA(form, QStringLiteral("EdSetA%1").arg(n))
    , mod(form, QStringLiteral("lblMod%1").arg(n))
    , setB(form, QStringLiteral("EdSetB%1").arg(n))
    , sideB(form, QStringLiteral("lblSideB%1").arg(n))
{
    mod.setCaption(QStringLiteral("–"));
    for (tk::Edit* box : { &setA, &setB })
        box->setMaxLength(1);
    bane.setBold(true);
}

RoundResults::RoundResults(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVRundeResultater"))
    , rows(makeRows(this))
    , app_(app)
{
    setCaption(QStringLiteral("Resultater for runden"));
    setCentred(true);
    // A provisional height for one row; openFrom sets the real one from the number of matches.
    setRect({ 0, 0, Width, Top + RowHeight + 60 + Frame });
    LblHjaelp.setCaption(QStringLiteral(
        "Antal vundne sæt for hver side (0 til 5). Tab og Enter går videre; tomme felter: ikke spillet endnu."));
    LblHjaelp.setRect({ 12, 10, Width - 24, 20 });
    for (const auto& row : rows) {
        Row& r = *row;
        for (tk::Edit* box : { &r.setA, &r.setB })
            box->OnKeyPress = [this, box](QChar& key) { boxKeyPress(*box, key); };
        for (tk::Control* c :
            std::initializer_list<tk::Control*> { &r.bane, &r.type, &r.sideA, &r.setA, &r.mod, &r.setB, &r.sideB })
            c->hide();
    }
    BtnGem.setCaption(QStringLiteral("Gem"));
    BtnGem.setMnemonic(u'G');
    BtnGem.OnClick = [this] { BtnGemClick(); };
    BtnAnnuller.setCaption(QStringLiteral("Annuller"));
    BtnAnnuller.setShortcut(QStringLiteral("Esc"));
    BtnAnnuller.OnClick = [this] { close(); };
}

void RoundResults::openFrom(tk::Form& opener)
{
    // A round drawn a moment ago and waiting for its second is the one the
    // organiser means.
    app_.FKVmain->publishWaitingRound();
    TFKVForside& forside = *app_.FKVForside;
    const Evening aften = forside.evening();
    const EveningRound& runde = aften.rounds[size_t(aften.current)];
    size_t k = 0;
    for (const Court& bane : runde.courts) {
        // A court with an empty side gets no row, so k can fall behind the court number: with
        // court 2 half filled, court 3 goes to rows[1] with column 2.
        if (bane.names(Side::A).isEmpty() || bane.names(Side::B).isEmpty())
            continue;
        Row& r = *rows[k];
        const int y = Top + int(k) * RowHeight;
        r.column = bane.number - 1;
        r.players = bane.players();
        r.bane.setCaption(QStringLiteral("Bane %1").arg(bane.number));
        // The type is the second line of the court's heading; section gives an empty text when
        // there is only one line.
        r.type.setCaption(forside.courtHeading(*forside.AktGrid, r.column).section(u'\n', 1, 1));
        r.sideA.setCaption(bane.names(Side::A).join(u'\n'));
        r.sideB.setCaption(bane.names(Side::B).join(u'\n'));
        r.setA.setText(standing(bane, Side::A));
        r.setB.setText(standing(bane, Side::B));
        r.bane.setRect({ 12, y + 9, 52, 18 });
        r.type.setRect({ 66, y + 9, 56, 18 });
        r.sideA.setRect({ 124, y, SideWidth, 36 });
        r.setA.setRect({ 368, y + 6, 30, 24 });
        r.mod.setRect({ 402, y + 9, 12, 18 });
        r.setB.setRect({ 416, y + 6, 30, 24 });
        r.sideB.setRect({ 454, y, SideWidth, 36 });
        ++k;
    }
    if (k == 0) {
        app_.runtime.dialogs().message(IngenKampe);
        return;
    }
    // Rows past the last match lose the column of an earlier opening. Going from four matches to
    // two, rows[2] and rows[3] get -1 and are hidden, so saving passes them by.
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = *rows[i];
        if (i >= k)
            r.column = -1;
        for (tk::Control* c :
            std::initializer_list<tk::Control*> { &r.bane, &r.type, &r.sideA, &r.setA, &r.mod, &r.setB, &r.sideB })
            c->setVisible(i < k);
    }
    // With three matches bund is 40 + 3 * 40 + 12 = 172, and the window becomes 172 + 30 + 12 + 36
    // = 250 high.
    const int bund = Top + int(k) * RowHeight + 12;
    BtnGem.setRect({ Width - 260, bund, 120, 30 });
    BtnAnnuller.setRect({ Width - 132, bund, 120, 30 });
    setRect({ rect().left, rect().top, Width, bund + 30 + 12 + Frame });
    showFrom(opener);
    rows.front()->setA.setFocus();
}

std::vector<RoundResults::Row*> RoundResults::shownRows() const
{
    std::vector<Row*> out;
    for (const auto& r : rows)
        if (r->column >= 0)
            out.push_back(r.get());
    return out;
}

std::vector<tk::Edit*> RoundResults::boxes() const
{
    std::vector<tk::Edit*> out;
    for (Row* r : shownRows()) {
        out.push_back(&r->setA);
        out.push_back(&r->setB);
    }
    return out;
}

void RoundResults::boxKeyPress(tk::Edit& box, QChar& key)
{
    if (key == u'\r') {
        key = QChar();
        const std::vector<tk::Edit*> alle = boxes();
        const auto at = std::find(alle.begin(), alle.end(), &box);
        // The end is tested before at + 1 is formed, since stepping past the end is invalid.
        if (at != alle.end() && at + 1 != alle.end())
            (*(at + 1))->setFocus();
        else
            BtnGem.setFocus();
        return;
    }
    if (key >= u'0' && key <= u'5') {
        box.setText(QString(key)); // a digit replaces the one there
        // Without clearing the key, the box would go on to type the digit that setText has just
        // put there.
        key = QChar();
        return;
    }
    // Backspace and the other editing keys do their work; nothing else is
    // typed.
    if (key.category() != QChar::Other_Control)
        key = QChar();
}

void RoundResults::BtnGemClick()
{
    TFKVForside& forside = *app_.FKVForside;
    tk::StringGrid& grid = *forside.AktGrid;
    tk::Dialogs& dialogs = app_.runtime.dialogs();
    struct Change {
        int column;
        QString a, b;
    };
    std::vector<Change> changes;
    // Every row is checked before anything is booked.
    for (Row* r : shownRows()) {
        // The court is read afresh from the grid, because it may have got other players since the
        // row was filled; booking would then credit the wrong people.
        const Court bane = readCourt(grid, r->column);
        if (bane.players() != r->players) {
            dialogs.message(BaneAendret.arg(bane.number));
            return;
        }
        const QString a = r->setA.text(), b = r->setB.text();
        // This also skips an unplayed court left empty, so the checks below see only rows that
        // differ from what stands.
        if (a == standing(bane, Side::A) && b == standing(bane, Side::B))
            continue;
        auto refuse = [&](const QString& text, tk::Edit& box) {
            dialogs.message(text);
            box.setFocus();
        };
        // Two empty boxes get this far only when a result is booked; without one they were skipped
        // above.
        if (a.isEmpty() && b.isEmpty())
            return refuse(KanIkkeSlettes.arg(bane.number), r->setA);
        // With "3" for side A and nothing for side B, the message names the court and the cursor
        // goes to setB.
        if (a.isEmpty() || b.isEmpty())
            return refuse(EnSideMangler.arg(bane.number), a.isEmpty() ? r->setA : r->setB);
        // When both texts are wrong, side A's is the one reported.
        if (!erResultat(a) || !erResultat(b))
            return refuse(IkkeEtResultat.arg(tk::excerpt(erResultat(a) ? b : a)), erResultat(a) ? r->setB : r->setA);
        changes.push_back({ r->column, a, b });
    }
    // The team file and the ranking follow once after all the bookings, so both include every
    // changed court. With no changes the file is not written.
    if (!changes.empty()) {
        for (const Change& c : changes)
            forside.bookAndMarkCourt(grid, c.column, c.a, c.b);
        TFKVSpillere& editor = *app_.FKVSpillere;
        editor.GemspillerTabel(editor.HoldFil);
        forside.FornyRangliste();
    }
    close();
}

} // namespace kv
