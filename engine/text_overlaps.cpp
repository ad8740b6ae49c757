/*
 * Cuts the line boxes of the drawn texts down to what their clips and the screen leave visible,
 * then compares the lines two by two. A shared area counts as an overlap unless the two lines come
 * from one command, are near copies of each other, or are hidden by a later opaque command. The
 * lines keep draw order, so the first of a pair is the one underneath. Nothing is changed in the
 * draw list.
 */
#include "engine/text_overlaps.h"

#include <algorithm>
#include <cmath>

#include "engine/ui_layout.h"
#include "engine/ui_system.h"

namespace eng {

namespace {

// Points at the text inside the draw list, so the list must stay unchanged while lines are in use.
struct Line {
  size_t command;
  const std::string* text;
  Rect box;
};

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Something opaque drawn after command `first` hides all of `area`: a popup's card over the
// screen under it, which is meant to cover what it covers.
bool Covered(const DrawList& list, size_t first, const Rect& area) {
  // The search starts right after the lower text, so a fill drawn between the two texts hides the
  // overlap as well as one drawn over both.
  for (size_t k = first + 1; k < list.commands.size(); ++k) {
    const DrawCommand& c = list.commands[k];
    if (c.kind == DrawCommand::Kind::Text || c.color.a < 0.9f || c.fillAmount < 1) continue;
    Rect solid = c.dst;
    if (c.kind == DrawCommand::Kind::Sprite) {
      // Of sprites only the panels' and tiles' nine-slice shapes are solid, inside their
      // borders; icons and strokes let what is under them show.
      const Sprite* sp = c.sprite.get();
      if (!sp || sp->width <= 0 || sp->height <= 0 || sp->borderLeft + sp->borderRight + sp->borderTop + sp->borderBottom == 0)
        continue;
      if ((sp->At(sp->width / 2, sp->height / 2) >> 24) < 230) continue;
      const float bs = c.borderScale;
      solid = {c.dst.x + sp->borderLeft * bs, c.dst.y + sp->borderTop * bs,
               c.dst.w - (sp->borderLeft + sp->borderRight) * bs, c.dst.h - (sp->borderTop + sp->borderBottom) * bs};
    }
    // A negative clip width means the command has no clip. One command must hold the whole area:
    // two that cover half each do not count.
    const Rect shown = c.clip.w >= 0 ? Intersect(solid, c.clip) : solid;
    if (Contains(shown, area)) return true;
  }
  return false;
}

}  // namespace

std::vector<TextOverlaps::Overlap> TextOverlaps::Find(UiSystem& ui, const DrawList& list, int screenWidth,
                                                      int screenHeight) {
  const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  std::vector<Line> lines;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind != DrawCommand::Kind::Text || c.text.empty() || c.color.a < 0.1f) continue;
    for (const Rect& box : ui.TextLineBoxes(c)) {
      Rect shown = Intersect(box, screen);
      if (c.clip.w >= 0) shown = Intersect(shown, c.clip);
      if (shown.w > 0 && shown.h > 0) lines.push_back({i, &c.text, shown});
    }
  }
  std::vector<Overlap> found;
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const Line& a = lines[i];
      const Line& b = lines[j];
      if (a.command == b.command) continue;
      if (*a.text == *b.text && std::abs(a.box.x - b.box.x) <= 1 && std::abs(a.box.y - b.box.y) <= 1) continue;
      const Rect common = Intersect(a.box, b.box);
      // Line boxes that touch or share up to one pixel pass. Boxes spanning x 0 to 50 and 48 to 90
      // share 2 pixels, enough in that direction.
      if (common.w > 1 && common.h > 1 && !Covered(list, a.command, common)) found.push_back({*a.text, *b.text, common});
    }
  return found;
}

std::string TextOverlaps::Describe(const std::vector<Overlap>& overlaps) {
  std::string out;
  for (const Overlap& o : overlaps) {
    if (!out.empty()) out += "; ";
    out += "\"" + o.a + "\" under \"" + o.b + "\" at (" + std::to_string(static_cast<int>(o.where.x)) + ", " +
           std::to_string(static_cast<int>(o.where.y)) + ")";
  }
  return out;
}

}  // namespace eng
