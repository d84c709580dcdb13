// A method of the screen defined outside its folder: the layer check refuses it.
#include "owner/UKVOwner.h"

void TFKVOwner::Handler() { }
