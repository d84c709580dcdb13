// A core header that reaches into a screen: the layer check refuses it.
#pragma once
#include "frontpage/UKVForside.h"
