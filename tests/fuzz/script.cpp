// The headless script language, read only: Parse refuses or accepts a script and never runs it.
// The game's own targets, expectations and commands are registered so their argument checks
// run too; none of them needs an engine to register.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_script.h"
#include "board/input_script.h"
#include "engine/script_driver.h"
#include "app/panel_script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tess::RegisterInputScript();
  tess::RegisterBoardScript();
  tess::RegisterPanelScript();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  auto script = eng::ScriptDriver::Parse(text, "fuzz.script", errors);
  if (script.has_value() != errors.empty()) std::abort();
  return 0;
}
