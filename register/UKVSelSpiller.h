#pragma once
#include "toolkit/Form.h"

namespace kv {

class Kavaro;

class TFKVSelSpiller : public tk::Form {
public:
    explicit TFKVSelSpiller(Kavaro& app);

private:
    Kavaro& app_;
};

} // namespace kv
