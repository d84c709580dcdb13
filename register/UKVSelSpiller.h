#pragma once
#include "toolkit/Form.h"
#include "toolkit/ListBox.h"

namespace kv {

class Kavaro;

// Picks one player by name: to delete (SletMode) or to edit in the
// edit-player dialog. The front page stays disabled until the last of the
// two dialogs has closed.
class TFKVSelSpiller : public tk::Form {
public:
    explicit TFKVSelSpiller(Kavaro& app);

    tk::Label Label1 { this, QStringLiteral("Label1") };
    tk::ComboBox CBSpiller { this, QStringLiteral("CBSpiller") };
    tk::Button BtnFortryd { this, QStringLiteral("BtnFortryd") };

    bool SletMode = false;

    void FormActivate();
    void CBSpillerChange();
    void FormClose();

private:
    Kavaro& app_;
};

} // namespace kv
