#pragma once
#include <QString>

namespace kv {

struct EngineSettings;

// Settings of our own, beside Kavaro.ini in the working folder: Kavaro.ini
// keeps its 16 lines for the club's other tools. Lines "key=value".
inline const QString ExtraSettingsFileName = QStringLiteral("KavaroEkstra.ini");
inline const QString FordelOversiddereKey = QStringLiteral("FordelOversiddereRetfaerdigt");

// Reads the switches into the settings; each is off unless its line says "1".
// A file that is missing or cannot be read leaves them all off and reports
// nothing (the next save tells of a file that cannot be written).
void LaesEkstraIndstillinger(EngineSettings& settings);

// Writes the switches from the settings, keeping the lines of keys it does not
// know. While every switch is off and there is no file, nothing is written.
// The file is replaced as a whole; a failure throws and leaves the old one.
void SkrivEkstraIndstillinger(const EngineSettings& settings);

} // namespace kv
