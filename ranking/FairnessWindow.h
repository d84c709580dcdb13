#pragma once
#include "ranking/Fairness.h"
#include "toolkit/Form.h"
#include "toolkit/Signal.h"

namespace kv {

class Kavaro;

// "Retfærdighed": per player of the open team, how the draw treated him
// this evening and this season against his wished shares. The report is
// made as the window opens from the front page, which waits meanwhile.
class FairnessWindow : public tk::Form {
public:
    explicit FairnessWindow(Kavaro& app);

    tk::Label LblOversigt { this, QStringLiteral("LblOversigt") };
    tk::Button BtnEksport { this, QStringLiteral("BtnEksport") };
    tk::Button BtnLuk { this, QStringLiteral("BtnLuk") };

    // How the figures of the summary come about, for its tooltip.
    static const QString Forklaring;

    // Makes the report from the player table, the front page's rounds and
    // the team's match list, and shows the window over `opener`. A match
    // list that cannot be read, or a share that is no number, is reported
    // and the window stays closed.
    void openFrom(tk::Form& opener);
    const fairness::Report& report() const { return report_; }
    // After every new report.
    tk::Signal<> reportChanged;

    // Asks where, and writes the report there as CSV. A file that cannot be
    // written is reported (tk::FileError).
    void exportCsv();

    // The summary line of a report.
    static QString oversigt(const fairness::Summary& summary);

private:
    Kavaro& app_;
    fairness::Report report_;
};

} // namespace kv
