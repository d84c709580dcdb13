#pragma once
#include <QString>
#include <array>
#include <cstdint>

namespace kv {

using Aktivitet = QString; // "Oversidder", "Single", "Double", "Mix" or empty
using AktivitetListe = std::array<Aktivitet, 61>; // entries 1..60
// Courts 1..30, places 1..4: player number, 0 = empty.
using Baneplan = std::array<std::array<uint8_t, 5>, 31>;

inline constexpr int MaxBaner = 30;
inline constexpr int MaxPulje = 50; // players of one gender in a generation
inline constexpr int MaxAktivitet = 60;

} // namespace kv
