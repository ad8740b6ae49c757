// Text resources by name ("Easy_Levels/01_Animals" is <assets>/Easy_Levels/01_Animals.xml).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
 public:
  // The assets folder: the given one, else assets/ beside the executable, else the source tree.
  explicit Resources(std::string assetsDirectory = {});
  const std::string& directory() const { return directory_; }
  // Resource names may not leave the assets folder: ".." parts and absolute names are refused.
  std::optional<std::string> LoadText(std::string_view name) const;
  // Names of the text resources directly in a folder, without folder or extension
  // ("01_Animals"), sorted by file name.
  std::vector<std::string> ListFolder(std::string_view folder) const;
  static std::string DefaultDirectory();
  // A name that stays inside the assets folder: relative, no ".." part, no '\\' or control
  // characters.
  static bool IsSafeName(std::string_view name);

 private:
  std::optional<std::string> FileFor(std::string_view name) const;
  std::string directory_;
};

}  // namespace eng
