// A screen declared here.
#pragma once
class TFKVOwner {
public:
    void Handler();
};
