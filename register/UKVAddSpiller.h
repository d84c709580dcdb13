#pragma once
#include "toolkit/Form.h"

namespace kv {

class Kavaro;

class TFKVAddSpiller : public tk::Form {
public:
    explicit TFKVAddSpiller(Kavaro& app);

private:
    Kavaro& app_;
};

} // namespace kv
