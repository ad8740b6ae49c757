/*
 * Registers a command and two expectations with the script driver, all of them about files on
 * disk. The picture expectation reads only the PNG header of a stored picture and compares size
 * and format, without decoding pixels. The other two words share one in-memory map, so a script
 * has to take a copy before it can compare against it. Each word pairs a validate step, which
 * answers malformed arguments with a usage text, with a check step that assumes well-formed ones.
 */
#include "board/reveal_script.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

#include "board/puzzle_screenshot.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/script_driver.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;

struct PngHeader {
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
};

// The PNG signature and the IHDR chunk that must follow it.
std::optional<PngHeader> ReadHeader(const std::string& bytes) {
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  // The size test covers offset 25, the last byte read below. The chunk length at bytes 8 to 11
  // and the checksum are not examined, so a file damaged further on can still pass.
  if (bytes.size() < 26 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
  // PNG stores integers high byte first. Each char goes through uint8_t because a signed char of
  // 0x80 or more would otherwise spread its sign over the higher bytes.
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 | static_cast<uint8_t>(bytes[at + 3]);
  };
  return PngHeader{be32(16), be32(20), static_cast<uint8_t>(bytes[24]), static_cast<uint8_t>(bytes[25])};
}

// Both halves must be consumed to their end: "256x256" gives {256, 256}, while "256x", "256x256x3"
// and "-1x5" give none, as does a number too big for 32 bits. Zero is accepted.
std::optional<std::pair<uint32_t, uint32_t>> ParseSize(const std::string& s) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return std::nullopt;
  uint32_t w = 0, h = 0;
  auto a = std::from_chars(s.data(), s.data() + x, w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
  if (a.ec != std::errc() || a.ptr != s.data() + x || b.ec != std::errc() || b.ptr != s.data() + s.size()) return std::nullopt;
  return std::pair{w, h};
}

// Copies taken by remember-file, by path relative to the data directory.
std::map<std::string, std::optional<std::string>>& Remembered() {
  // An entry without a value means the file could not be read when remembered, which is different
  // from having no entry. Copies live as long as the process, and remembering a path again
  // replaces its copy.
  static std::map<std::string, std::optional<std::string>> copies;
  return copies;
}

}  // namespace

void RegisterRevealScript() {
  eng::ScriptDriver::Expectation picture;
  picture.validate = [](const Args& args) -> std::string {
    if (args.size() != 3 || !ParseSize(args[1]) || (args[2] != "rgb" && args[2] != "rgba"))
      return "usage: expect picture NAME WIDTHxHEIGHT rgb|rgba";
    return "";
  };
  picture.check = [](eng::Engine&, const Args& args) {
    const std::string expected = "picture " + args[0] + " " + args[1] + " " + args[2];
    const std::string path = PuzzleScreenshot::PicturePath(args[0]);
    const auto bytes = path.empty() ? std::nullopt : eng::files::ReadFile(path);
    if (!bytes) return eng::ScriptCheck::Failed(expected, "no file " + (path.empty() ? args[0] : path));
    const auto header = ReadHeader(*bytes);
    if (!header) return eng::ScriptCheck::Failed(expected, "a file that is not a PNG");
    // Dereferenced without a test, so this relies on validate having accepted the same text.
    const auto [w, h] = *ParseSize(args[1]);
    // PNG colour type 2 is RGB and 6 is RGB with alpha; grey and palette images match neither
    // word.
    const int wantType = args[2] == "rgb" ? 2 : 6;
    if (header->width == w && header->height == h && header->bitDepth == 8 && header->colourType == wantType)
      return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed(expected, std::to_string(header->width) + "x" + std::to_string(header->height) +
                                                  " colour type " + std::to_string(header->colourType) + " depth " +
                                                  std::to_string(header->bitDepth));
  };
  eng::ScriptDriver::RegisterExpectation("picture", std::move(picture));

  eng::ScriptDriver::Expectation remember;
  remember.validate = [](const Args& args) -> std::string {
    return args.size() == 1 ? "" : "usage: remember-file RELPATH";
  };
  remember.check = [](eng::Engine& engine, const Args& args) {
    Remembered()[args[0]] = eng::files::ReadFile(eng::files::Join(engine.dataDirectory(), args[0]));
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("remember-file", std::move(remember));

  eng::ScriptDriver::Expectation unchanged;
  unchanged.validate = [](const Args& args) -> std::string {
    return args.size() == 1 ? "" : "usage: expect unchanged RELPATH";
  };
  unchanged.check = [](eng::Engine& engine, const Args& args) {
    const std::string expected = "unchanged " + args[0];
    auto it = Remembered().find(args[0]);
    if (it == Remembered().end()) return eng::ScriptCheck::Failed(expected, "no remember-file " + args[0] + " before it");
    const auto now = eng::files::ReadFile(eng::files::Join(engine.dataDirectory(), args[0]));
    // Two empty optionals compare equal, so a file missing both times counts as unchanged. Past
    // this line, one empty side means the file appeared or vanished in between.
    if (now == it->second) return eng::ScriptCheck::Held();
    if (!now || !it->second) return eng::ScriptCheck::Failed(expected, now ? "a file that was absent" : "no file now");
    return eng::ScriptCheck::Failed(expected, "different bytes (" + std::to_string(now->size()) + " now, " +
                                                  std::to_string(it->second->size()) + " before)");
  };
  eng::ScriptDriver::RegisterExpectation("unchanged", std::move(unchanged));
}

}  // namespace tess
