// How well each text on the screen stands out from what is drawn under it, measured in the
// drawn pixels: the screen drawn with and without its texts, compared at the cores of each
// text's glyphs, as the WCAG contrast ratio (1 to 21) of the two colours a player sees there.
#pragma once
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math_types.h"

namespace eng {

class UiSystem;

class TextContrast {
 public:
  struct Reading {
    std::string text;
    float ratio = 21;
    Rect where;  // its first line's box, in pixels
    Rect dst;    // the text's rectangle, as laid out
  };
  // Every text whose glyphs show on the screen, with its ratio. Left out: texts drawn at the
  // look's disabled opacity or fainter (`fadedAlpha`), and texts under a dimming fill drawn
  // after them (behind a popup's overlay), which are not there to be read.
  static std::vector<Reading> Measure(UiSystem& ui, const DrawList& list, int width, int height,
                                      float fadedAlpha, float dimAlpha);
  // The WCAG ratio of two sRGB colours (alpha ignored).
  static float Ratio(Color a, Color b);
};

}  // namespace eng
