#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/RoundPlan.h"
#include "engine/Settings.h"
#include "toolkit/Form.h"
#include "toolkit/ListBox.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"
#include "toolkit/ValueControls.h"

namespace kv {

class Kavaro;
namespace generation {
struct RoundResult;
}

// The engine screen: main window, hidden once the front page is up. Owner of
// the program-wide state, the round generator and its diagnostic controls.
// The settings (EngineSettings) are read from Kavaro.ini at creation.
class TFKVmain : public tk::Form, public EngineSettings {
public:
    explicit TFKVmain(Kavaro& app);

    QString ProgramMappe;

    int16_t AntalHerrer = 0;
    int16_t AntalDamer = 0;
    bool Startet = false;
    Baneplan BanePlan {};
    AktivitetListe ForrigeHAktivitet, AktHAktivitet;
    AktivitetListe ForrigeDAktivitet, AktDAktivitet;
    // Failed generation attempts since the last publishing.
    int16_t DeadTotTaeller = 0;

    // Controls.
    tk::CheckListBox ClbSpillere { this, QStringLiteral("ClbSpillere") };
    tk::Button BtnGenerer { this, QStringLiteral("BtnGenerer") };
    tk::Button BtnForside { this, QStringLiteral("BtnForside") };
    tk::Button BtnSpillere { this, QStringLiteral("BtnSpillere") };
    tk::Button Button1 { this, QStringLiteral("Button1") };
    tk::Button Button2 { this, QStringLiteral("Button2") };
    tk::Button BitBtn1 { this, QStringLiteral("BitBtn1") };
    tk::SpinEdit SESpiller { this, QStringLiteral("SESpiller") };
    tk::SpinEdit SEbaner { this, QStringLiteral("SEbaner") };
    tk::Memo MeDebug { this, QStringLiteral("MeDebug") };
    tk::StringGrid SGHal1 { this, QStringLiteral("SGHal1") };
    tk::Memo Memo1 { this, QStringLiteral("Memo1") };
    tk::Memo meNytHold { this, QStringLiteral("meNytHold") };

    tk::Timer TiStart;
    tk::Timer TiOpen;
    tk::Timer TiClose;
    tk::Timer TiDeadTot;
    tk::Timer tiRegenerer;

    // Handlers.
    void FormCreate();
    void TiStartTimer();
    void BtnForsideClick();
    void TiOpenTimer();
    void TiCloseTimer();
    void BtnSpillereClick();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void SESpillerChange();
    void SEbanerChange();
    void BtnGenererClick();
    void TiDeadTotTimer();
    void tiRegenererTimer();
    // A drawn round still waiting for its publishing goes to the courts now,
    // of the round it was drawn for, before the organiser leaves that round;
    // a regeneration it ordered is dropped.
    void publishWaitingRound();
    // A drawn round still waiting is never shown: another evening begins.
    void dropWaitingRound();

    // Random choice of an active man / woman: position in the pool, 1..antal
    // (at most 60); 0 when nobody can be chosen (a negative percentage and
    // every position had the activity).
    int16_t FindHSpiller(const QString& aktivitet, int32_t procent, int16_t antal);
    int16_t FindDSpiller(const QString& aktivitet, int32_t procent, int16_t antal);

    // Pass counts of the attempts the last generation ran, in order; a failed
    // attempt shows one past the pass limit (for tests and diagnostics).
    const std::vector<int>& attemptPasses() const { return attemptPasses_; }

    Kavaro& app() { return app_; }

private:
    // Writes a generation's result into the engine's fields and controls.
    void visResultat(const generation::RoundResult& r);

    Kavaro& app_;
    std::vector<int> attemptPasses_;
};

} // namespace kv
