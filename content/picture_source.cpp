/*
 * Reads a line-based authoring text into puzzles and writes them out as set XML. The parser is in
 * one of three modes: key lines by default, a legend that takes one-character entries until a
 * longer key comes, and a picture that takes lines until "end". A finished picture is turned at
 * once into a grid of 0 and 1 and a grid of colour codes, through the legend in force at that
 * point. Values are checked while the line number is at hand; the writer only escapes and lays out
 * what it is given.
 */
#include "content/picture_source.h"

#include <map>
#include <optional>
#include <set>

#include "content/art_codes.h"
#include "content/art_palette.h"
#include "content/content_error.h"
#include "content/xml_record_reader.h"

namespace tess {
namespace {

// The result is a view into the caller's text. A '\r' is dropped only at the back, where a CRLF
// file leaves it after the split at '\n'.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Works on single input characters, so the '&' of a replacement is not escaped again: a<b becomes
// a&lt;b. An apostrophe may stay, since the attributes are written in double quotes.
std::string EscapeAttribute(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// XML cannot carry a NUL and the reader turns tabs and line breaks in attributes into spaces, so
// a text with control characters would not come back as written.
bool HasControlCharacter(std::string_view s) {
  // Without the cast, bytes of 0x80 and above, as in UTF-8 text, would be negative where char is
  // signed and count as control characters.
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

struct Ink {
  bool filled = false;
  std::string code;
};

}  // namespace

PictureSource PictureSource::Parse(std::string_view text, const std::string& sourceName) {
  PictureSource source;
  std::map<char, Ink> setLegend;
  // Points to the legend that entries go into and pictures are read with: the shared one until the
  // first puzzle, then that puzzle's copy.
  std::map<char, Ink>* legend = &setLegend;
  std::map<char, Ink> puzzleLegend;
  enum class Mode { Keys, Legend, Picture } mode = Mode::Keys;
  std::vector<std::string> rows;
  int pictureLine = 0;
  Drawing* current = nullptr;
  int lineNo = 0;
  auto fail = [&](int line, const std::string& what) {
    throw ContentError(sourceName + ": line " + std::to_string(line) + ": " + what);
  };

  auto finishPicture = [&]() {
    // The number of rows sets the side, and each row must have that many bytes.
    int n = static_cast<int>(rows.size());
    if (n == 0) fail(pictureLine, "the picture has no rows");
    Grid<int32_t> grid(n, n);
    Grid<std::string> codes(n, n);
    for (int r = 0; r < n; ++r) {
      const std::string& row = rows[static_cast<size_t>(r)];
      if (static_cast<int>(row.size()) != n)
        fail(pictureLine + 1 + r, "row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                                      " characters; a picture of " + std::to_string(n) + " rows needs " +
                                      std::to_string(n) + " (pictures are square)");
      for (int c = 0; c < n; ++c) {
        auto it = legend->find(row[static_cast<size_t>(c)]);
        if (it == legend->end())
          fail(pictureLine + 1 + r, std::string("character '") + row[static_cast<size_t>(c)] + "' in column " +
                                        std::to_string(c) + " is not in the legend");
        grid.at(r, c) = it->second.filled ? 1 : 0;
        codes.at(r, c) = it->second.code;
      }
    }
    // There is at least one row here, so a non-empty grid serves as the mark that the puzzle has
    // its picture; the later checks rely on it.
    current->grid = std::move(grid);
    current->art = std::move(codes);
    rows.clear();
  };

  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // The last line ends at the text size, so `start` moves one past it and the loop stops. "a\nb"
    // gives a and b.
    start = end + 1;
    ++lineNo;
    std::string_view line = Trim(raw);
    // This comes before the key handling, so a row that spells a key is still a row.
    if (mode == Mode::Picture) {
      if (line == "end") {
        finishPicture();
        mode = Mode::Keys;
      } else if (!line.empty() && line.front() != '#') {
        rows.emplace_back(line);
      }
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    // Without a space the whole line is the key and the value is empty.
    size_t space = line.find(' ');
    std::string key(line.substr(0, space));
    std::string value(space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1)));

    if (mode == Mode::Legend && key.size() == 1 && key != "#") {
      // "o filled orange4" arrives as key "o" and value "filled orange4", which splits into the
      // kind "filled" and the colour "orange4".
      size_t split = value.find(' ');
      std::string kind = value.substr(0, split);
      std::string colour = split == std::string::npos ? std::string() : std::string(Trim(std::string_view(value).substr(split + 1)));
      if (kind != "filled" && kind != "empty") fail(lineNo, "legend entry '" + key + "': expected filled or empty, got \"" + kind + "\"");
      Ink ink;
      ink.filled = kind == "filled";
      // The first match wins: a table code, then a palette name, then a shade. A name is stored as
      // its code, so the art grid holds codes however the legend put it.
      if (colour.size() == 2 && ArtCodeTableIndex(colour) >= 0) {
        ink.code = colour;
      } else if (auto k = ArtPalette::IndexOfName(colour)) {
        ink.code = ArtCodes::CodeOf(*k);
      } else if (colour.size() == 2 && ArtCodes::Resolve("WM1", colour)) {
        ink.code = colour;  // a darker shade between two table codes
      } else {
        fail(lineNo, "legend entry '" + key + "': \"" + colour + "\" is neither a colour code nor a palette name");
      }
      (*legend)[key[0]] = ink;
      continue;
    }
    mode = Mode::Keys;
    // All values that are later written as attributes pass through here.
    if (HasControlCharacter(value)) fail(lineNo, "\"" + key + "\": the value has a control character");
    if (key == "output") {
      source.output = value;
    } else if (key == "set") {
      source.setName = value;
    } else if (key == "art") {
      source.art = value;
    } else if (key == "legend") {
      mode = Mode::Legend;
    } else if (key == "puzzle") {
      // Checks the puzzle before this one; the last puzzle has no successor and is checked after
      // the loop.
      if (current && current->grid.empty()) fail(current->line, "puzzle \"" + current->name + "\" has no picture");
      source.puzzles.emplace_back();
      // Growing the vector can move its elements, so the pointer is taken anew after each
      // addition.
      current = &source.puzzles.back();
      current->name = value;
      current->line = lineNo;
      // A copy, so a puzzle's own entries add to or replace the shared ones without reaching the
      // next puzzle.
      puzzleLegend = setLegend;
      legend = &puzzleLegend;
    } else if (key == "picture") {
      if (!current) fail(lineNo, "a picture before the first puzzle");
      if (!current->grid.empty()) fail(lineNo, "puzzle \"" + current->name + "\" already has a picture");
      mode = Mode::Picture;
      pictureLine = lineNo;
    } else if (key == "difficulty" || key == "tested" || key == "unlock_cost" || key == "first_reward" ||
               key == "first_amount" || key == "second_reward" || key == "second_amount") {
      if (!current) fail(lineNo, "\"" + key + "\" before the first puzzle");
      // The game refuses the whole set file over one repeated or unreadable attribute.
      for (const auto& a : current->attributes)
        if (a.name == key) fail(lineNo, "puzzle \"" + current->name + "\" already has \"" + key + "\"");
      // The converted values are not used: conversion only decides whether the text is accepted,
      // and the text itself is stored.
      int32_t number = 0;
      bool flag = false;
      if (key == "tested") {
        if (!XmlRecordReader::ParseBool(value, flag)) fail(lineNo, "tested: \"" + value + "\" is not true or false");
      } else if (key != "first_reward" && key != "second_reward") {
        if (!XmlRecordReader::ParseInt32(value, number))
          fail(lineNo, key + ": \"" + value + "\" is not a 32-bit integer");
      }
      current->attributes.push_back({key, value});
    } else {
      fail(lineNo, "unknown line \"" + key + "\"");
    }
  }
  // Tested before the missing picture, since an unfinished one leaves the grid empty and would be
  // reported as that.
  if (mode == Mode::Picture) fail(pictureLine, "the picture has no \"end\" line");
  if (current && current->grid.empty()) fail(current->line, "puzzle \"" + current->name + "\" has no picture");
  if (source.setName.empty()) fail(1, "no \"set\" line");
  if (source.art.empty()) fail(1, "no \"art\" line");
  return source;
}

std::string PictureSource::ToSetXml() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  xml += "<set name=\"" + EscapeAttribute(setName) + "\" art=\"" + EscapeAttribute(art) + "\">\n";
  xml += "  <puzzleArr>\n";
  for (const auto& p : puzzles) {
    xml += "    <puzzle name=\"" + EscapeAttribute(p.name) + "\"";
    for (const auto& a : p.attributes) xml += " " + a.name + "=\"" + EscapeAttribute(a.value) + "\"";
    xml += ">\n      <grid>\n";
    // Puzzle::Parse skips the line break after the tag and measures the side up to the next one,
    // so grid rows carry no indent: "\n110\n" gives 3. Art is cut up only after its spaces are
    // removed and may be indented.
    for (int r = 0; r < p.grid.rows(); ++r) {
      for (int c = 0; c < p.grid.cols(); ++c) xml += static_cast<char>('0' + p.grid.at(r, c));
      xml += "\n";
    }
    xml += "      </grid>\n      <art>\n";
    for (int r = 0; r < p.art.rows(); ++r) {
      xml += "        ";
      for (int c = 0; c < p.art.cols(); ++c) xml += (c ? " " : "") + p.art.at(r, c);
      xml += "\n";
    }
    xml += "      </art>\n    </puzzle>\n";
  }
  xml += "  </puzzleArr>\n</set>\n";
  return xml;
}

}  // namespace tess
