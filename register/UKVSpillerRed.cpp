#include "UKVSpillerRed.h"

#include "app/Kavaro.h"

namespace kv {

TFKVSpillerRed::TFKVSpillerRed(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSpillerRed"))
    , app_(app)
{
    setCaption(QStringLiteral("Rediger spillerdata"));
}

} // namespace kv
