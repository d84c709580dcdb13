#include "UKVAddSpiller.h"

#include "app/Kavaro.h"

namespace kv {

TFKVAddSpiller::TFKVAddSpiller(Kavaro& app)
    : tk::Form(app.runtime, QStringLiteral("FKVAddSpiller"))
    , app_(app)
{
    setCaption(QStringLiteral("Tilføj spiller"));
}

} // namespace kv
