#include "UKVSelSpiller.h"

#include "app/Kavaro.h"

namespace kv {

TFKVSelSpiller::TFKVSelSpiller(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVSelSpiller"))
    , app_(app)
{
    setCaption(QStringLiteral("Rediger spillerdata"));
}

} // namespace kv
