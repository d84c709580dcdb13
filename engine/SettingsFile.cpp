/*
 * Loads the general settings from a text file of alternating label and value lines, and writes
 * them back in the same layout. LaesIndstillinger sets the defaults, then steps through the file
 * with Linjer, which counts lines so that errors can name one. Values are recognised by position
 * alone: label lines are skipped uncompared, so reader and writer must keep the same order of
 * pairs.
 */
#include "SettingsFile.h"

#include <QFileInfo>

#include "engine/Settings.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

const QString LblAntalBaner = QStringLiteral("Antal Baner");
const QString LblRandomValue = QStringLiteral("Random Value");
const QString LblRankType = QStringLiteral(
    "Rangliste type (1=kun kamppoint, 2=kamppointprocent i forhold til spillede kampe, 3=vægtning (kvardratroden til "
    "antal kampe))");
const QString LblRankBonus = QStringLiteral("Rank Bonus");
const QString LblSejrPoint = QStringLiteral("Point for sejr");
const QString LblRepeatProp = QStringLiteral("Repeat Probability");
const QString LblForetrukken = QStringLiteral("Benyt foretrukken spiller");
const QString LblBrugRank = QStringLiteral("Benyt rank til at lave lige kampe");

QString visNavn()
{
    return tk::shownPath(SettingsFileName);
}

// Line by line with its number, so that a failure can name the line.
class Linjer {
public:
    Linjer()
        : laeser_(SettingsFileName)
    {
    }

    QString naeste()
    {
        ++nr_;
        if (laeser_.eof())
            throw tk::FileError(
                QStringLiteral("Indstillingsfilen \"%1\" er ufuldstændig: linje %2 mangler").arg(visNavn()).arg(nr_));
        return laeser_.readLine();
    }
    void spring() { naeste(); }
    int32_t tal()
    {
        const QString linje = naeste();
        int32_t v = 0;
        if (!tk::TryStrToInt(linje, v))
            throw tk::ConvertError(QStringLiteral("%1 (linje %2 i indstillingsfilen \"%3\")")
                                       .arg(tk::ConvertError::notAnInteger(linje).message())
                                       .arg(nr_)
                                       .arg(visNavn()));
        return v;
    }
    // Only the exact text "1" means on; any other line, even an empty one, reads as off without an
    // error.
    bool kontakt() { return naeste() == QStringLiteral("1"); }

private:
    tk::TextReader laeser_;
    int nr_ = 0;
};

} // namespace

void LaesIndstillinger(EngineSettings& e)
{
    // The defaults also replace values from an earlier read. FordelOversiddere and VarierMakkere
    // stay untouched, as they belong to the other settings file.
    e.AntalBaner = 6;
    e.RandomValue = 100;
    e.RankType = 3;
    e.RankBonus = 1;
    e.SejrPoint = 3;
    e.RepeatProp = 0;
    e.BrugForetrukken = true;
    e.BrugRank = true;
    if (!QFileInfo::exists(SettingsFileName))
        return;

    // Each value is stored as soon as it is read: a failure keeps those read
    // before it, and the later ones keep their defaults.
    Linjer f;
    f.spring();
    e.AntalBaner = tk::LowByte(f.tal());
    f.spring();
    // The number in the file is honoured here, but SkrivIndstillinger writes "100", so a different
    // value lasts only until the next save.
    e.RandomValue = tk::LowWord(f.tal());
    f.spring();
    e.RankType = f.tal();
    f.spring();
    e.RankBonus = tk::LowByte(f.tal());
    f.spring();
    e.SejrPoint = tk::LowByte(f.tal());
    f.spring();
    e.RepeatProp = f.tal();
    f.spring();
    e.BrugForetrukken = f.kontakt();
    f.spring();
    e.BrugRank = f.kontakt();
}

void SkrivIndstillinger(const EngineSettings& e, bool brugRank)
{
    const QString en = QStringLiteral("1"), nul = QStringLiteral("0");
    // A new setting needs its label and value at the same place here as its spring and read in
    // LaesIndstillinger; otherwise every later value shifts.
    tk::writeTextLines(SettingsFileName,
        {
            LblAntalBaner,
            QString::number(e.AntalBaner),
            LblRandomValue,
            QStringLiteral("100"),
            LblRankType,
            QString::number(e.RankType),
            LblRankBonus,
            QString::number(e.RankBonus),
            LblSejrPoint,
            QString::number(e.SejrPoint),
            LblRepeatProp,
            QString::number(e.RepeatProp),
            LblForetrukken,
            e.BrugForetrukken ? en : nul,
            LblBrugRank,
            brugRank ? en : nul,
        });
}

} // namespace kv
