#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

#include "evening/Bookings.h"
#include "evening/EveningRounds.h"

namespace kv {

// Everything an evening holds that the program cannot read back from its
// files: the rounds with their courts, results and sit-outs, the lists, the
// court count, the current round and the state the next draw starts from.
// Written after every change that matters, so that an evening survives a
// crash or a power cut.
struct SavedEvening {
    QString teamFile;
    QDateTime savedAt;
    // The team file's lines as last written or read, and the match list's
    // size when the evening began: together they tell whether the files went
    // on after the evening was saved.
    QStringList teamLines;
    qint64 matchListSize = 0;

    int courts = 0; // the court count of the current round, 0..11
    // Every round with its places, shown courts and published sit-outs,
    // and which one is current.
    EveningRounds rounds;

    QStringList active, sittingOut, strokeTraining;
    bool strokeTrainingOn = false;
    QStringList handPlaced; // the 50 slots of the players placed by hand
    bool handPlacement = false, activeToCourt = true, clearBeforeGeneration = false;
    // What each man's and woman's last two rounds were, as the draw reads
    // them: previous and current of the men, then of the women; 61 entries.
    std::array<QStringList, 4> activities;
    bool canGenerate = false, canClear = false, canStartRound = false, canBook = false;
    EveningBookings bookings;

    bool operator==(const SavedEvening&) const = default;
    // Equal evenings: the time saved and the files' record left out.
    bool sameEvening(const SavedEvening& other) const;
    // Whether anybody takes part or took part: a name in a list or on a
    // court, a round begun after the first, a result booked.
    bool worthKeeping() const;
    // Its rounds as the match list reads them.
    Evening playedEvening() const;
};

// The recovery file's bytes (JSON, UTF-8).
QByteArray toRecoveryBytes(const SavedEvening& evening);
// Throws tk::FileError naming `fileForMessage` when the bytes are no whole
// saved evening: cut short, altered, or of another program.
SavedEvening fromRecoveryBytes(const QByteArray& bytes, const QString& fileForMessage);

} // namespace kv
