// Strict reading of XML records: the whole document must be well-formed (one root, no repeated
// attribute), names are exact and case-sensitive, absent attributes keep their defaults and a
// value that does not convert fails with a message naming the resource, the line and the field.
#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "content/content_error.h"

namespace tess {

class XmlRecordReader {
 public:
  // Parses `text`; throws ContentError when it is not well-formed or its root is not `rootName`.
  XmlRecordReader(std::string resource, std::string_view text, const char* rootName);

  pugi::xml_node root() const { return root_; }
  const std::string& resource() const { return resource_; }

  // Attribute readers: leave `field` untouched when the attribute is absent.
  void ReadInt(pugi::xml_node element, const char* attribute, int32_t& field) const;
  void ReadBool(pugi::xml_node element, const char* attribute, bool& field) const;
  void ReadText(pugi::xml_node element, const char* attribute, std::string& field) const;
  // The text content of the first child element `child` (all its character data, CDATA included);
  // empty when the child is absent.
  static std::string ChildText(pugi::xml_node element, const char* child);

  // "resource: line L, column C: <element>: what"
  [[noreturn]] void Fail(pugi::xml_node element, const std::string& what) const;
  std::string Where(pugi::xml_node element) const;

  // Conversions as the deserializer does them: surrounding XML white space allowed.
  static bool ParseInt32(std::string_view text, int32_t& out);
  static bool ParseBool(std::string_view text, bool& out);

 private:
  std::string LineColumn(ptrdiff_t offset) const;
  std::string resource_;
  std::string text_;
  mutable std::vector<size_t> lineStarts_;  // offsets of each line's first character
  pugi::xml_document doc_;
  pugi::xml_node root_;
};

}  // namespace tess
