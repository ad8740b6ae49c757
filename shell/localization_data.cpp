/*
 * Turns localization XML into one record by walking the document from its root: language first,
 * then tips, keyed texts and credits. Entries are appended in file order, and repeated tags are
 * kept as separate entries.
 */
#include "shell/localization_data.h"

#include "content/xml_record_reader.h"

namespace tess {

LocalizationData LocalizationData::FromText(std::string_view text, const std::string& resource) {
  XmlRecordReader reader(resource, text, "LocalizationData");
  const pugi::xml_node root = reader.root();
  LocalizationData data;
  data.language = XmlRecordReader::ChildText(root, "language");
  // An absent element is a null node in pugixml, and its children are an empty range, so the loops
  // below simply add nothing for it.
  const pugi::xml_node tips = root.child("tips_container");
  data.tips_container.tips_title = XmlRecordReader::ChildText(tips, "tips_title");
  for (pugi::xml_node tip : tips.child("tips").children("tip")) {
    Tip t;
    reader.ReadText(tip, "description", t.description);
    data.tips_container.tips.push_back(std::move(t));
  }
  for (pugi::xml_node id : root.child("ids").children("id")) {
    ID entry;
    reader.ReadText(id, "tag", entry.key);
    reader.ReadText(id, "value", entry.value);
    data.ids.push_back(std::move(entry));
  }
  for (pugi::xml_node credit : root.child("credits").children("credit")) {
    Credits c;
    reader.ReadText(credit, "title", c.title);
    reader.ReadText(credit, "name", c.name);
    data.credits.push_back(std::move(c));
  }
  return data;
}

}  // namespace tess
