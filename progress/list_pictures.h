// The icons of the main menu and the lists: stored puzzle pictures, and which record line
// stands for a mode or a set. Decoded pictures are kept, because a picture is written once (at
// the first solve) and never changes, so reopening a list of 50 sets decodes nothing again.
#pragma once
#include <optional>
#include <string>

#include "engine/sprite.h"

namespace tess {

class ListPictures {
 public:
  // The stored picture of a record line or of S + "_" + P, or null when none is stored.
  // Only pictures that were found are kept: a missing one may be written by a later solve.
  static eng::SpritePtr Picture(const std::string& name);
  // The first record line whose mode field (the text before its first "_") is `mode`.
  static std::optional<std::string> FirstLineOfMode(const std::string& mode);
  // The record line of a set (its first puzzle), when the record holds one.
  static std::optional<std::string> LineOfSet(const std::string& set);
  // Drops every kept picture.
  static void Forget();

  // Pictures kept at most; the least recently shown goes first.
  static constexpr size_t kKept = 128;
};

}  // namespace tess
