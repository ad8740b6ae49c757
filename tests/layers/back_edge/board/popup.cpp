#include "progress/keys/progress_keys.h"
#include "progress/model/coin_manager.h"
#include "progress/menu.h"
