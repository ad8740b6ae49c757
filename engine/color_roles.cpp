/*
 * Holds a palette in two parallel arrays, colours and set flags, indexed by role; role 0 means no
 * role.
 */
#include "engine/color_roles.h"

#include "engine/ui_revision.h"

namespace eng {

std::array<Color, ColorRoles::kCount> ColorRoles::table_{};
std::array<bool, ColorRoles::kCount> ColorRoles::set_{};

void ColorRoles::Set(uint8_t role, Color colour) {
  if (role == 0 || role >= kCount) return;
  colour.role = 0;
  // The flag is checked too, as a first Set equal to the table's default would otherwise be
  // dropped.
  if (set_[role] && table_[role] == colour) return;
  table_[role] = colour;
  set_[role] = true;
  UiRevision::Bump();
}

void ColorRoles::Clear() {
  table_ = {};
  set_ = {};
  UiRevision::Bump();
}

Color ColorRoles::Resolve(Color c) {
  if (c.role == 0) return c;
  const uint8_t role = c.role;
  c.role = 0;
  if (role >= kCount || !set_[role]) return c;
  const Color& t = table_[role];
  return {t.r, t.g, t.b, c.a};
}

}  // namespace eng
