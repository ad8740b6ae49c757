// A behaviour's class name read from its mangled type name: the same as the full demangler's
// last component for every plain class, and the mangled name itself for anything else.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace tess_probe {
struct Outer {
  struct Inner : eng::Behaviour {};
};
}  // namespace tess_probe
namespace {
struct Hidden : eng::Behaviour {};
}  // namespace
struct Global : eng::Behaviour {};

namespace {

std::string LastOfDemangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && full ? full.get() : mangled;
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

TEST(ClassName, PlainClassesReadAsTheDemanglerReadsThem) {
  const char* names[] = {typeid(tess_probe::Outer::Inner).name(), typeid(Hidden).name(), typeid(Global).name(),
                         "N4tess11GameManagerE", "N4tess12PuzzleSETSelection_UIE", "N3eng6CameraE"};
  for (const char* mangled : names) {
    SCOPED_TRACE(mangled);
    EXPECT_EQ(eng::Behaviour::ShortClassName(mangled), LastOfDemangled(mangled));
  }
  EXPECT_EQ(eng::Behaviour::ShortClassName(typeid(Hidden).name()), "Hidden");
  EXPECT_EQ(Global().ClassName(), "Global");
}

TEST(ClassName, OtherFormsAndBrokenNamesKeepTheMangledName) {
  const char* names[] = {"N4tess5PanelINS_8Probe_UIEEE",  // a template
                         "N4tess11GameManager",           // no end
                         "N4tess99GameManagerE",          // a length past the end
                         "N4tess0E", "", "N", "E", "12",
                         "N4tess11GameManagerEjunk"};
  for (const char* mangled : names) {
    SCOPED_TRACE(mangled);
    EXPECT_EQ(eng::Behaviour::ShortClassName(mangled), mangled);
  }
}

}  // namespace
