#pragma once
#include "toolkit/Form.h"

namespace kv {

class Kavaro;

class TFKVSpillerRed : public tk::Form {
public:
    explicit TFKVSpillerRed(Kavaro& app);

private:
    Kavaro& app_;
};

} // namespace kv
