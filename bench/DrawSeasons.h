#pragma once

// Seasons of club evenings on the generator itself, under four draws side by
// side (bench/DrawSeasons.cpp). Prints a table per club and one JSON line
// per club; returns whether every goal of the fair draw with variety was met.
struct SeasonOptions {
    int seasons = 5;
    int evenings = 20;
    int rounds = 8;
    int attendance = 9; // in 10: the chance that a player comes to an evening
};
bool measureSeasons(const SeasonOptions& options);
