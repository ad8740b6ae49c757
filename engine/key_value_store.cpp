// The store interface has no code of its own; this unit anchors its vtable.
#include "engine/key_value_store.h"
