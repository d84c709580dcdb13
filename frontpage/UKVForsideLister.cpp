// The front page's lists as the organiser reads them: each heading counts
// its list, a search box filters the men's and women's lists, and a walk-in
// guest joins the team and the evening in one step.
#include <algorithm>
#include <cmath>

#include "app/Kavaro.h"
#include "engine/RoundAttempt.h"
#include "frontpage/GuestDialog.h"
#include "frontpage/UKVForside.h"
#include "register/UKVAddSpiller.h"
#include "register/UKVSpillere.h"

namespace kv {

namespace {

// "Herrer (40)"; while a search filters the list, "Herrer (3 af 40)". The
// empty line an empty team's table gives the women's list is no player.
QString countedHeading(const QString& heading, const tk::ListBox& list)
{
    int players = 0;
    for (int i = 0; i < list.count(); ++i)
        players += list.item(i).isEmpty() ? 0 : 1;
    const QString count = list.filter().isEmpty() ? QString::number(players)
                                                  : QStringLiteral("%1 af %2").arg(list.shownCount()).arg(players);
    return QStringLiteral("%1 (%2)").arg(heading, count);
}

// The middle of the values (the mean of the two middle ones for an even
// number); nothing for no values.
std::optional<double> median(std::vector<int> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

constexpr std::array<int, 3> AddDialogShares { 20, 50, 30 };
constexpr int MinShare = 5, MaxShare = 90; // the add-player dialog's bars

} // namespace

void TFKVForside::showListCounts()
{
    Label1.setCaption(countedHeading(QStringLiteral("Herrer"), LBHerrer));
    Label2.setCaption(countedHeading(QStringLiteral("Damer"), LBDamer));
    Label3.setCaption(countedHeading(QStringLiteral("Aktive spillere"), LBAktSpillere));
    Label4.setCaption(countedHeading(QStringLiteral("Sidder over"), LBOversiddere));
}

void TFKVForside::EdSoegChange()
{
    // Blanks alone search for nothing.
    const QString soeg = EdSoeg.text().trimmed().isEmpty() ? QString() : EdSoeg.text();
    LBHerrer.setFilter(soeg);
    LBDamer.setFilter(soeg);
}

void TFKVForside::EdSoegKeyPress(QChar& key)
{
    if (key == u'\x1b') {
        key = QChar();
        EdSoeg.setText(QString());
        return;
    }
    if (key != u'\r')
        return;
    key = QChar();
    // One name found in both lists together: he is the one meant.
    tk::ListBox* fundet = nullptr;
    int linje = -1, antal = 0;
    for (tk::ListBox* liste : { &LBHerrer, &LBDamer })
        for (int i = 0; i < liste->count(); ++i)
            if (liste->shown(i) && ++antal == 1) {
                fundet = liste;
                linje = i;
            }
    if (EdSoeg.text().isEmpty() || antal != 1)
        return;
    tilAktive(*fundet, linje);
    EdSoeg.setText(QString()); // ready for the next name
}

void TFKVForside::menuSoegSpillerClick()
{
    EdSoeg.setFocus();
}

std::array<int, 3> TFKVForside::guestShares() const
{
    const tk::StringGrid& tabel = app_.FKVSpillere->SGSpillere;
    const int n = app_.FKVSpillere->AntalSpillere();
    std::array<double, 3> midt {};
    const int kolonner[3] = { Kol::ProcS, Kol::ProcD, Kol::ProcM };
    for (int k = 0; k < 3; ++k) {
        std::vector<int> vaerdier;
        for (int r = 1; r <= n; ++r) {
            bool ok = false;
            const int v = tabel.cell(kolonner[k], r).toInt(&ok);
            if (ok)
                vaerdier.push_back(v);
        }
        const std::optional<double> m = median(std::move(vaerdier));
        if (!m)
            return AddDialogShares;
        midt[size_t(k)] = *m;
    }
    const double sum = midt[0] + midt[1] + midt[2];
    if (sum <= 0)
        return AddDialogShares;
    const int s = int(std::lround(100 * midt[0] / sum));
    const int d = int(std::lround(100 * midt[1] / sum));
    const std::array<int, 3> andele { s, d, 100 - s - d };
    for (int a : andele)
        if (a < MinShare || a > MaxShare)
            return AddDialogShares;
    return andele;
}

bool TFKVForside::addGuest(const QString& navn, bool mand)
{
    TFKVSpillere& editor = *app_.FKVSpillere;
    tk::Dialogs& dialogs = app_.runtime.dialogs();
    const int foer = editor.AntalSpillere();
    if (!editor.kanTilfoeje())
        return false;
    if (navn.size() > NavnLaengde) {
        dialogs.message(GuestDialog::NavnForLangt.arg(NavnLaengde));
        return false;
    }
    // The add-player dialog's own steps, unseen: its checks of the name, its
    // new row, the team file written, the ranking refilled, the name listed.
    TFKVAddSpiller& trin = *app_.FKVAddSpiller;
    const bool sideAktiv = enabled();
    trin.FraForside = true;
    trin.EdNavn.setText(navn);
    QChar enter = u'\r';
    trin.EdNavnKeyPress(enter); // a name taken or not storable is told there
    const bool navnOk = trin.RGKoen.visible();
    if (navnOk) {
        trin.RGKoen.setItemIndex(mand ? 0 : 1);
        trin.TiKoenKlikTimer();
        trin.CBDoubleChange();
        trin.CBMixChange();
        const std::array<int, 3> andele = guestShares();
        trin.ScSingle.setPosition(andele[0]);
        trin.ScDouble.setPosition(andele[1]);
        trin.ScMix.setPosition(andele[2]);
        trin.BtnOK.click();
    }
    // Whatever happened, the dialog is back at its start, and the page as
    // enabled as it was (the dialog's reset enables it).
    trin.BtnCancelClick();
    setEnabled(sideAktiv);
    if (editor.AntalSpillere() == foer)
        return false;
    tk::ListBox& liste = mand ? LBHerrer : LBDamer;
    if (const int i = liste.indexOf(navn); i >= 0)
        tilAktive(liste, i);
    return true;
}

void TFKVForside::menuGaestClick()
{
    app_.guestDialog->openFrom(*this);
}

} // namespace kv
