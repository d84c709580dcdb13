#pragma once
#include <QString>
#include <QtGlobal>

namespace kv {

struct EngineSettings;

// Settings of our own, beside Kavaro.ini in the working folder: Kavaro.ini
// keeps its 16 lines for the club's other tools. Lines "key=value".
inline const QString ExtraSettingsFileName = QStringLiteral("KavaroEkstra.ini");
inline const QString FordelOversiddereKey = QStringLiteral("FordelOversiddereRetfaerdigt");
inline const QString VarierMakkereKey = QStringLiteral("VarierMakkereOgModstandere");
// The port phones check in on; the line is written by hand, never by Kavaro.
inline const QString MobilPortKey = QStringLiteral("MobilPort");
inline constexpr quint16 StandardMobilPort = 8765;

// Reads the switches into the settings. Without a file (a fresh install)
// fair sit-outs and variety are on. A file that exists keeps the club's
// draw: each switch is on only where its line says "1", so a file written
// before variety existed leaves it off. A file that cannot be read leaves
// them all off and reports nothing (the next save tells of a file that
// cannot be written).
void LaesEkstraIndstillinger(EngineSettings& settings);

// Writes the switches from the settings, keeping the lines of keys it does not
// know. While there is no file and every switch is as a fresh install has it,
// nothing is written. The file is replaced as a whole; a failure throws and
// leaves the old one.
void SkrivEkstraIndstillinger(const EngineSettings& settings);

// The check-in port: the file's line, or 8765 without one (or without a
// readable file). A line that is no port from 1 to 65535 throws a
// tk::Failure naming it.
quint16 LaesMobilPort();

} // namespace kv
