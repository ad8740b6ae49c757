#include "engine/engine.h"
#include "services/shop.h"
