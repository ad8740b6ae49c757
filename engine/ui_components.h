// The UI widgets, one header each; this umbrella keeps the includes of code written before the
// split. They are data the layout, drawing and input systems read; behaviour that belongs to
// one widget (a button's click, an animator's tween) lives with that system.
#pragma once
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/clip_area.h"
#include "engine/image.h"
#include "engine/layout_group.h"
#include "engine/outline.h"
#include "engine/pointer_receiver.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
