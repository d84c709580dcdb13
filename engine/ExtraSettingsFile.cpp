#include "ExtraSettingsFile.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>

#include "engine/Settings.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace kv {

namespace {

QString noegle(const QString& linje)
{
    return linje.section(u'=', 0, 0);
}

// The file's lines; none when it is missing or cannot be read (reading
// reports nothing: the next save tells of a file that cannot be written).
QStringList ekstraLinjer()
{
    if (!QFileInfo::exists(ExtraSettingsFileName))
        return {};
    try {
        return tk::readTextLines(ExtraSettingsFileName);
    } catch (const tk::FileError&) {
        return {};
    }
}

// The switches of the file, by key.
struct Kontakt {
    const QString& noegle;
    bool EngineSettings::*felt;
};
const Kontakt Kontakter[] = {
    { FordelOversiddereKey, &EngineSettings::FordelOversiddere },
    { VarierMakkereKey, &EngineSettings::VarierMakkere },
};

} // namespace

void LaesEkstraIndstillinger(EngineSettings& e)
{
    const bool nyInstallation = !QFileInfo::exists(ExtraSettingsFileName);
    for (const Kontakt& k : Kontakter)
        e.*k.felt = nyInstallation;
    for (const QString& linje : ekstraLinjer())
        for (const Kontakt& k : Kontakter)
            if (noegle(linje) == k.noegle)
                e.*k.felt = linje.section(u'=', 1) == QStringLiteral("1");
}

quint16 LaesMobilPort()
{
    for (const QString& linje : ekstraLinjer()) {
        if (noegle(linje) != MobilPortKey)
            continue;
        const QString vaerdi = linje.section(u'=', 1).trimmed();
        bool tal = false;
        const int port = vaerdi.toInt(&tal);
        if (!tal || port < 1 || port > 65535)
            throw tk::Failure(QStringLiteral("Porten \"%1\" i %2 er ikke et tal fra 1 til 65535.")
                                  .arg(tk::excerpt(vaerdi), ExtraSettingsFileName));
        return static_cast<quint16>(port);
    }
    return StandardMobilPort;
}

void SkrivEkstraIndstillinger(const EngineSettings& e)
{
    const bool findes = QFileInfo::exists(ExtraSettingsFileName);
    if (!findes && std::all_of(std::begin(Kontakter), std::end(Kontakter), [&](const Kontakt& k) { return e.*k.felt; }))
        return;
    // Reading again here: a file that cannot be read is one that cannot be
    // replaced without losing what it holds, and that failure is reported.
    QStringList linjer = findes ? tk::readTextLines(ExtraSettingsFileName) : QStringList();
    for (const Kontakt& k : Kontakter) {
        const QString ny = k.noegle + u'=' + (e.*k.felt ? u'1' : u'0');
        bool skrevet = false;
        for (auto it = linjer.begin(); it != linjer.end();) {
            if (noegle(*it) != k.noegle) {
                ++it;
            } else if (skrevet) {
                it = linjer.erase(it); // one line per key
            } else {
                *it++ = ny;
                skrevet = true;
            }
        }
        if (!skrevet)
            linjer << ny;
    }
    tk::writeTextLines(ExtraSettingsFileName, linjer);
}

} // namespace kv
