/*
 * Reads a two-letter code as a base-26 number and turns every fourth value into a table index.
 */
#include "content/art_style_lookups.h"

namespace tess {

int ArtCodeTableIndex(OptionalText code) {
  if (!code || code->size() != 2) return -1;
  char first = (*code)[0], second = (*code)[1];
  if (first < 'A' || first > 'Z' || second < 'A' || second > 'Z') return -1;
  int v = 26 * (first - 'A') + (second - 'A');
  // "BC" is 28 and gives 7; "BA" is 26 and gives -1. The last code, "VW", is 568.
  if (v % 4 != 0 || v > 568) return -1;
  return v / 4;
}

}  // namespace tess
