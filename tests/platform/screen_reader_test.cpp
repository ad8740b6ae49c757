// The screen reader stand-in: its voice when it has one, the developer log otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/screen_reader.h"

namespace {

// Takes one reader through three states, with no voice, with a voice and with the voice removed
// again, and checks where text given to the static Say ends up.
TEST(ScreenReader, SpeaksThroughItsVoiceOrTheLogAndNeverSaysNothing) {
  eng::Engine engine;
  plat::ScreenReader& reader = plat::ScreenReader::Of(engine);
  EXPECT_EQ(&plat::ScreenReader::Of(engine), &reader) << "one per engine";
  eng::Log::Clear();
  plat::ScreenReader::Say("Row 3 complete");
  EXPECT_TRUE(eng::Log::Contains("spoken: Row 3 complete"));
  std::vector<std::string> heard;
  reader.SetVoice([&](const std::string& text) { heard.push_back(text); });
  plat::ScreenReader::Say("");
  plat::ScreenReader::Say("Shop");
  // The empty text never reached the voice, or it would stand before "Shop" here.
  EXPECT_EQ(heard, std::vector<std::string>{"Shop"});
  reader.SetVoice(nullptr);
  plat::ScreenReader::Say("Paused");
  EXPECT_TRUE(eng::Log::Contains("spoken: Paused"));
}

}  // namespace
