// The game plan: the evening on the front page (team, lists, court count and
// every round's courts) written to a file of its own and read back.
#include <QFileInfo>

#include "UKVForside.h"
#include "app/Kavaro.h"
#include "engine/UKVMain.h"
#include "register/UKVSpillere.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

const QString Slut = QStringLiteral("--");
constexpr int Pladser = 4;

tk::FileDialogOptions spilplanDialog(const QString& mappe)
{
    tk::FileDialogOptions o;
    o.filter = QStringLiteral("Game Plan|*.GPL");
    o.defaultExtension = QStringLiteral("GPL");
    o.initialDir = mappe;
    return o;
}

// Reads a plan line by line. A plan that ends early stops the reading with
// a message naming the file, never with lines taken out of step.
class PlanLaeser {
public:
    explicit PlanLaeser(const QString& fil)
        : fil_(fil)
        , reader_(fil)
    {
    }
    QString linje()
    {
        if (reader_.eof())
            throw tk::FileError(QStringLiteral("Spilplanen \"%1\" slutter for tidligt: linje %2 mangler")
                                    .arg(tk::shownPath(fil_))
                                    .arg(nummer_ + 1));
        ++nummer_;
        return reader_.readLine();
    }
    void spring(int antal)
    {
        for (int i = 0; i < antal; ++i)
            linje();
    }
    // The lines up to the closing "--".
    QStringList liste()
    {
        QStringList linjer;
        for (QString l = linje(); l != Slut; l = linje())
            linjer << l;
        return linjer;
    }
    int tal() { return tk::StrToInt(linje()); }

private:
    QString fil_;
    tk::TextReader reader_;
    int nummer_ = 0;
};

void fyldListe(tk::ListBox& lb, const QStringList& linjer)
{
    lb.clear();
    for (const QString& l : linjer)
        lb.add(l);
}

} // namespace

void TFKVForside::GemRunder()
{
    const auto fil = app_.runtime.dialogs().saveFile(spilplanDialog(app_.FKVmain->ProgramMappe));
    if (!fil)
        return;
    const int baner = app_.FKVmain->AntalBaner;
    QStringList linjer { QStringLiteral("HoldFil:"), app_.FKVSpillere->HoldFil, Slut, QStringLiteral("Herrer:") };
    linjer << LBHerrer.items() << Slut << QStringLiteral("Damer:") << LBDamer.items() << Slut
           << QStringLiteral("Aktive Spillere") << LBAktSpillere.items() << Slut << QStringLiteral("Sidste Runde:")
           << QString::number(AntalRunder()) << Slut << QStringLiteral("Antal Baner:") << QString::number(baner)
           << Slut;
    // Read from the rounds themselves: a plan that cannot be written leaves
    // the page as it was.
    for (int r = 1; r <= AntalRunder(); ++r) {
        linjer << QStringLiteral("Runde %1:").arg(r);
        for (int c = 0; c < baner; ++c)
            for (int plads = 0; plads < Pladser; ++plads)
                linjer << rounds.at(r - 1).place(c, plads);
        linjer << Slut;
    }
    tk::writeTextLines(*fil, linjer);
    // Written: the last round is the current one, as after walking through
    // the rounds.
    RGAktRunde.setItemIndex(AntalRunder() - 1);
    RGAktRundeClick();
}

void TFKVForside::HentRunder()
{
    const auto fil = app_.runtime.dialogs().openFile(spilplanDialog(app_.FKVmain->ProgramMappe));
    if (!fil)
        return;
    PlanLaeser plan(*fil);
    plan.linje();
    const QString holdFil = tk::diskPath(plan.linje());
    // A folder is no team either.
    if (holdFil.isEmpty() || !QFileInfo(holdFil).isFile()) {
        app_.runtime.dialogs().message(
            QStringLiteral("Hold \"%1\" som er brugt til denne runde eksisterer ikke").arg(tk::excerpt(holdFil)));
        return;
    }
    if (!keepEveningBeforeAnotherTeam(holdFil))
        return;
    TFKVSpillere& editor = *app_.FKVSpillere;
    editor.HoldFil = holdFil;
    editor.HentHold();
    NulstilRunder();
    LBAktSpillere.clear();
    LBOversiddere.clear();
    OpdaterSpillerListe();
    menuRedSpiller.setEnabled(true);
    menuRedHold.setEnabled(true);
    editor.TiOpdaterRank.start();

    plan.spring(2);
    fyldListe(LBHerrer, plan.liste());
    plan.spring(1);
    fyldListe(LBDamer, plan.liste());
    plan.spring(1);
    LBAktSpillere.clear();
    for (const QString& navn : plan.liste())
        addActive(navn); // a plan naming a player twice makes him active once
    plan.spring(1);
    const int runder = plan.tal();
    plan.spring(2);
    const int planBaner = plan.tal();
    SEBaner.setValue(planBaner);
    plan.spring(1);
    // Courts beyond the eleventh are read past, so that the rounds after
    // them stay in step.
    const int laesBaner = std::max(planBaner, 0);
    for (int i = 1; i <= runder; ++i) {
        plan.spring(1);
        RGAktRunde.setItemIndex(AntalRunder() - 1);
        RGAktRundeClick();
        for (int c = 0; c < laesBaner; ++c)
            for (int plads = 0; plads < Pladser; ++plads) {
                const QString celle = plan.linje();
                if (c < app_.FKVmain->AntalBaner)
                    AktGrid->setCell(c, plads, celle);
            }
        plan.spring(1);
        if (i < runder)
            BtnNyRundeClick();
    }
    for (tk::MenuItem* m : { &menuRedSpiller, &menuNySpiller, &menuSletSpiller, &menuRedHold, &menuRetfaerdighed })
        m->setEnabled(true);
    editor.TiOpdaterRank.start();
    // "Ny Runde" waits until the last round is the current one.
    BtnNyRunde.setEnabled(false);
    RGAktRunde.setItemIndex(0);
    RGAktRundeClick();
    removeTakingPartFromGenderLists();
    BtnGenerer.setEnabled(true);
    BtnClear.setEnabled(true);
}

} // namespace kv
