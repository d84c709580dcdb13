#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

#include "evening/Evening.h"

namespace kv {

// Sets won by side A and side B, each "0".."5".
struct SetsResult {
    QString a, b;
    bool operator==(const SetsResult&) const = default;
};

// A court of a round as a phone reports for it: the round's index, the
// court's column and the names on its four places (rows 0..3, empty where
// nobody stands), so that a report outlives no change of the players.
struct PhoneCourt {
    int round = 0;
    int court = 0;
    QStringList places;
};

// The court `court` of the round with index `round`, by its names.
PhoneCourt phoneCourtOf(int round, const Court& court);

// What the phones of a court's players have said about its result. One
// side reports, a player of the other side confirms, and only then is the
// result booked. Reports of a court are kept by round and court; once the
// names on the court are not those reported for, they are forgotten.
class PhoneResults {
public:
    struct Report {
        QString by; // the player whose phone sent it
        SetsResult sets;
        bool operator==(const Report&) const = default;
    };
    struct CourtState {
        QStringList places;
        std::optional<Report> side[2]; // by Side
        // The result the phones agreed on and that was booked.
        std::optional<SetsResult> booked;
        bool operator==(const CourtState&) const = default;

        const std::optional<Report>& of(Side s) const { return side[int(s)]; }
        bool disputed() const { return side[0] && side[1] && side[0]->sets != side[1]->sets; }
    };

    enum class Answer {
        Waiting, // told; a player of the other side is to confirm
        Disputed, // the other side said otherwise: both versions stand
        Agreed, // both sides said the same: book it, then `booked`
        Refused, // nothing changed; `refusal` says why
    };
    struct Outcome {
        Answer answer = Answer::Refused;
        QString refusal;
    };

    // A side's result, replacing what that side said before.
    Outcome report(const PhoneCourt& where, Side side, const QString& by, const SetsResult& sets);
    // A player of `side` agrees with the other side's report of `sets`.
    // Refused when his own side is the one that reported, when nobody of
    // the other side did, or when its report is no longer `sets`.
    Outcome confirm(const PhoneCourt& where, Side side, const QString& by, const SetsResult& sets);
    // The agreed result was booked: the reports are done with.
    void booked(const PhoneCourt& where, const SetsResult& sets);
    // A booking by hand wins: the phones' state of the court is dropped.
    void forget(int round, int court);
    void clear() { courts_.clear(); }

    // The court's state while its names are those reported for.
    const CourtState* find(const PhoneCourt& where) const;

    // The organiser's short mark for a court: "mobil: 2–1 venter",
    // "mobil: 2–1 bekræftet", "mobil uenige: 2–1 / 1–2"; empty for none.
    static QString mark(const CourtState* state);
    // "2–1".
    static QString scoreText(const SetsResult& sets);
    // "Anne og Carsten 2 – 1 Bent og Dorthe" for the court `court`.
    static QString matchText(const Court& court, const SetsResult& sets);

    static inline const QString EgenSide
        = QStringLiteral("Resultatet skal bekræftes af en spiller fra den anden side.");
    static inline const QString IntetAtBekraefte = QStringLiteral("Der er intet resultat at bekræfte.");
    static inline const QString ResultatAendret
        = QStringLiteral("Resultatet er blevet ændret. Se det nye, før du bekræfter.");

private:
    CourtState& stateFor(const PhoneCourt& where);
    std::map<std::pair<int, int>, CourtState> courts_;
};

} // namespace kv
