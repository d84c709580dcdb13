#pragma once
#include <QString>

namespace kv {

class TFKVmain;

inline const QString SettingsFileName = QStringLiteral("Kavaro.ini");

// Reads Kavaro.ini from the working folder into the engine's settings, or
// sets the defaults when there is no such file. A failure (a value line that
// is no number, a line missing, a file that cannot be read) throws after the
// lines read so far; the settings not read keep their defaults.
void LaesIndstillinger(TFKVmain& engine);

// Writes the 16 lines of Kavaro.ini from the engine; line 4 is always "100"
// and line 16 is the settings screen's choice of even matches (brugRank).
// The file is replaced as a whole; a failure throws and leaves the old one.
void SkrivIndstillinger(const TFKVmain& engine, bool brugRank);

} // namespace kv
