#pragma once
#include <QString>

namespace kv {

struct EngineSettings;

inline const QString SettingsFileName = QStringLiteral("Kavaro.ini");

// Reads Kavaro.ini from the working folder into the settings's settings, or
// sets the defaults when there is no such file. A failure (a value line that
// is no number, a line missing, a file that cannot be read) throws after the
// lines read so far; the settings not read keep their defaults.
void LaesIndstillinger(EngineSettings& settings);

// Writes the 16 lines of Kavaro.ini from the settings; line 4 is always "100"
// and line 16 is the settings screen's choice of even matches (brugRank).
// The file is replaced as a whole; a failure throws and leaves the old one.
void SkrivIndstillinger(const EngineSettings& settings, bool brugRank);

} // namespace kv
