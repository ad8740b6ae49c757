// The icons of the main menu and the lists: stored puzzle pictures, and which record line
// stands for a mode or a set. Decoded pictures are kept, because a picture is written once (at
// the first solve) and never changes, so reopening a list of 50 sets decodes nothing again.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace tess {

class ListPictures {
 public:
  // The stored picture of a record line or of S + "_" + P, or null when none is stored.
  // Only pictures that were found are kept: a missing one may be written by a later solve.
  static eng::SpritePtr Picture(const std::string& name);
  // The name under which the picture of puzzle P of set S is looked up: S + "_" + P behind the
  // chosen mode's word, as a record line has it. The picture store removes one leading mode
  // word, which would otherwise eat a set's own name ("Tutorial_Orange Tree").
  static std::string PuzzlePictureName(const std::string& set, const std::string& puzzle);
  // The first record line whose mode field (the text before its first "_") is `mode`.
  static std::optional<std::string> FirstLineOfMode(const std::string& mode);
  // The picture name of the first puzzle, in the mode's set and puzzle order, whose picture is
  // stored: what stands for a mode whose solved puzzles include no set's first. `folder` is
  // the mode's resource folder ("Easy_Levels/").
  static std::optional<std::string> FirstSolvedOfMode(const std::string& folder, const std::string& mode);
  // The record line of a set (its first puzzle), when the record holds one.
  static std::optional<std::string> LineOfSet(const std::string& set);
  // Drops every kept picture.
  static void Forget();

  // Pictures kept at most; the least recently shown goes first.
  static constexpr size_t kKept = 128;

  // The pictures of a list's tiles. A kept picture is shown at once; the others are decoded a
  // screenful when the list opens and then one a frame, nearest the tile in view first, so a
  // list of 50 stored pictures opens within a frame and scrolls without a stall.
  class Queue {
   public:
    using Show = std::function<void(eng::SpritePtr)>;
    // `show` is called with the picture once it is found (never with none).
    void Add(size_t tileIndex, std::string name, Show show);
    // Decodes up to `count` waiting pictures, nearest `focus` first.
    void Load(size_t count, size_t focus);
    bool empty() const { return waiting_.empty(); }
    size_t size() const { return waiting_.size(); }

   private:
    struct Waiting {
      size_t tile;
      std::string name;
      Show show;
    };
    std::vector<Waiting> waiting_;
  };
  // Waiting pictures decoded when a list opens, and then each frame.
  static constexpr size_t kFirstFrame = 12, kPerFrame = 1;
};

}  // namespace tess
