#pragma once
#include <algorithm>
#include <cstdint>

namespace kv {

// The general settings, as Kavaro.ini (and KavaroEkstra.ini) hold them. The
// engine screen keeps them for the whole program.
struct EngineSettings {
    uint8_t AntalBaner = 6;
    int16_t RandomValue = 100;
    int32_t RankType = 3;
    uint8_t RankBonus = 1;
    uint8_t SejrPoint = 3;
    int32_t RepeatProp = 0;
    bool BrugForetrukken = true;
    bool BrugRank = true;
    // Sit-outs by who has sat out least, and rounds that vary partners and
    // opponents (KavaroEkstra.ini, never Kavaro.ini).
    bool FordelOversiddere = false;
    bool VarierMakkere = false;

    // The ranking-type selectors' item index for RankType, RankType - 1: the
    // settings file may hold any 32-bit value, and a selector takes every
    // index below 0 as no item.
    int RankTypeIndex() const { return static_cast<int>(std::max<int64_t>(int64_t { RankType } - 1, -1)); }
};

} // namespace kv
