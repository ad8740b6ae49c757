/*
 * Parses a document once, checks it more strictly than pugixml does, and then serves typed
 * attribute reads on its nodes. The constructor keeps its own copy of the text, because error
 * places are worked out from byte offsets into it. Failures of the readers go through Fail, which
 * builds the place with Where and LineColumn and throws ContentError. The Parse functions instead
 * return false and leave the output untouched, so they can be used without a document.
 */
#include "content/xml_record_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

namespace tess {
namespace {

// The four characters XML counts as white space, independent of the locale, unlike isspace.
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns a view into the caller's text, so it must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Makes a value fit for a one-line message: control characters such as newlines become '?', and
// anything past 40 bytes is cut and marked with dots.
std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s.substr(0, 40)) {
    if (static_cast<unsigned char>(c) < 0x20) out += '?';
    else out += c;
  }
  if (s.size() > 40) out += "...";
  return out + "\"";
}

}  // namespace

XmlRecordReader::XmlRecordReader(std::string resource, std::string_view text, const char* rootName)
    : resource_(std::move(resource)), text_(text) {
  // Naming UTF-8 explicitly stops pugixml from guessing and converting the encoding, so its
  // offsets count the same bytes as text_.
  auto result = doc_.load_buffer(text_.data(), text_.size(),
                                 pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
  if (!result)
    throw ContentError(resource_ + ": " + LineColumn(result.offset) + ": not well-formed XML: " +
                       result.description());
  // pugixml accepts what XML forbids: several root elements and repeated attributes.
  int roots = 0;
  for (auto node : doc_.children()) {
    if (node.type() == pugi::node_element) {
      // The first element becomes the root; Fail throws on the next one, so later siblings are not
      // looked at.
      if (++roots == 1) root_ = node;
      else Fail(node, "not well-formed XML: a second root element");
    } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
               !Trim(node.value()).empty()) {
      throw ContentError(resource_ + ": " + LineColumn(node.offset_debug()) +
                         ": not well-formed XML: text outside the root element");
    }
  }
  if (!root_) throw ContentError(resource_ + ": line 1, column 1: not well-formed XML: no root element");
  struct Walker : pugi::xml_tree_walker {
    const XmlRecordReader* self;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element) return true;
      // A fresh set for each element: a name may recur on different elements but not within one.
      std::set<std::string_view> seen;
      for (auto a : node.attributes())
        if (!seen.insert(a.name()).second)
          self->Fail(node, std::string("not well-formed XML: attribute \"") + a.name() + "\" repeated");
      return true;
    }
  } walker;
  walker.self = this;
  // The root itself is not visited by traverse.
  walker.for_each(root_);
  root_.traverse(walker);
  // Checked last, so a malformed document is reported as such before a wrong root name is.
  if (std::strcmp(root_.name(), rootName) != 0)
    Fail(root_, std::string("root element is <") + root_.name() + ">, expected <" + rootName + ">");
}

std::string XmlRecordReader::LineColumn(ptrdiff_t offset) const {
  // Every puzzle record names its place, so lines are indexed once, not counted per record.
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    for (size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == '\n') lineStarts_.push_back(i + 1);
  }
  // pugixml reports -1 when it has no offset; that is shown as the start of the text.
  if (offset < 0) offset = 0;
  const size_t end = std::min(static_cast<size_t>(offset), text_.size());
  // Finds the first line starting after the offset. The entry 0 is never greater than it, so next
  // - 1 is a valid element.
  const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), end);
  const size_t line = static_cast<size_t>(next - lineStarts_.begin());
  const size_t column = end - *(next - 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Adds the name attribute, when there is one, so that similar records can be told apart in
// messages.
std::string XmlRecordReader::Where(pugi::xml_node element) const {
  std::string label = std::string("<") + element.name();
  if (auto name = element.attribute("name")) label += std::string(" name=") + Quote(name.value());
  label += ">";
  return resource_ + ": " + LineColumn(element.offset_debug()) + ": " + label;
}

void XmlRecordReader::Fail(pugi::xml_node element, const std::string& what) const {
  throw ContentError(Where(element) + ": " + what);
}

// Accepts one optional sign followed by decimal digits only; "1 2", "- 5" and "0x10" all fail.
bool XmlRecordReader::ParseInt32(std::string_view text, int32_t& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Catches blank text as well as a sign with no digits.
  if (s.empty()) return false;
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Allows one more than the maximum, 2147483648, because that magnitude is valid after a minus
    // sign. Stopping here also keeps long digit strings from overflowing the 64-bit value.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) value = -value;
  // Rejects 2147483648 when it had no minus sign.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(value);
  return true;
}

// The words are case-sensitive: "True" fails.
bool XmlRecordReader::ParseBool(std::string_view text, bool& out) {
  std::string_view s = Trim(text);
  if (s == "true" || s == "1") out = true;
  else if (s == "false" || s == "0") out = false;
  else return false;
  return true;
}

// Absent and empty differ: a missing attribute keeps the default, while an empty one does not
// parse and throws.
void XmlRecordReader::ReadInt(pugi::xml_node element, const char* attribute, int32_t& field) const {
  auto a = element.attribute(attribute);
  if (!a) return;
  if (!ParseInt32(a.value(), field))
    Fail(element, std::string("attribute \"") + attribute + "\": " + Quote(a.value()) +
                      " is not a 32-bit integer");
}

void XmlRecordReader::ReadBool(pugi::xml_node element, const char* attribute, bool& field) const {
  auto a = element.attribute(attribute);
  if (!a) return;
  if (!ParseBool(a.value(), field))
    Fail(element, std::string("attribute \"") + attribute + "\": " + Quote(a.value()) +
                      " is not a boolean (true or false)");
}

// Takes the value untrimmed; a present but empty attribute overwrites the default with an empty
// string.
void XmlRecordReader::ReadText(pugi::xml_node element, const char* attribute, std::string& field) const {
  if (auto a = element.attribute(attribute)) field = a.value();
}

// Comments or CDATA sections can split the text into several nodes, so the pieces are joined. Text
// inside nested elements is not included.
std::string XmlRecordReader::ChildText(pugi::xml_node element, const char* child) {
  std::string text;
  auto node = element.child(child);
  for (auto part : node.children())
    if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
  return text;
}

}  // namespace tess
