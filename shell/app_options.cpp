/*
 * Turns the argument list into an AppOptions value in one pass from left to right, and holds the
 * help text and the lookup of the registered options. Each argument is split into a flag and
 * perhaps an inline value, checked against the flags seen before, then handled by one branch of a
 * long chain. The branches share two small helpers that fetch or forbid a value, and a third that
 * records the first error, which ends the loop. Rules that involve two options are checked after
 * the loop, so the order on the command line does not matter to them.
 */
#include "shell/app_options.h"

#include <charconv>
#include <string>
#include <vector>
#include <set>
#include <string>

#include "engine/number_text.h"

namespace tess {

const char* AdsFillName(AdsFill fill) {
  switch (fill) {
    case AdsFill::Fill: return "fill";
    case AdsFill::NoFill: return "nofill";
    case AdsFill::Flaky: return "flaky";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler that warns
  // about unhandled enumerators can point here when one is added.
  return "fill";
}

const AppOptions* AppOptions::Of(const eng::Engine& engine) { return engine.GetService<AppOptions>(); }

std::string AppOptions::HelpText() {
  // Defaults, accepted words and flag names are repeated here by hand. A change to AppOptions or
  // to a branch of ParseAppOptions needs the same change in this text, such as the 540x960 that
  // mirrors width and height.
  return "usage: tessellane [options]\n"
         "\n"
         "Opens the game window, or with --headless runs the game without one on a virtual clock.\n"
         "\n"
         "  --headless                 no window; frames run on a virtual clock\n"
         "  --script FILE              carry out a script (see docs/scripts.md; headless unless\n"
         "                             --window is given), then exit:\n"
         "                             0 when every expectation held, 1 otherwise, 2 when refused\n"
         "  --window                   run the script in the real window, on the same virtual\n"
         "                             clock; its screenshots read back the window's frame\n"
         "  --size WxH                 the window's (or headless screen's) size in pixels\n"
         "                             (default 540x960)\n"
         "  --screenshot FILE          write a PNG of the game scene's first frames and exit\n"
         "  --screenshot-at SECONDS    take that screenshot this long after the app starts, in\n"
         "                             whatever scene is up (the loading scene lasts 2 s)\n"
         "  --safe-area T,R,B,L        simulate a notch: the safe area leaves out that many pixels\n"
         "                             at the top, right, bottom and left (e.g. 88,0,34,0)\n"
         "  --theme light|dark|system  choose the theme before the start, as in settings\n"
         "  --system-theme light|dark  simulate the system's appearance (for the theme\n"
         "                             \"As the system\")\n"
         "  --data-dir DIR             where progress, pictures and logs live\n"
         "                             (default $XDG_DATA_HOME/tessellane)\n"
         "  --fresh-data               empty the data directory before the run\n"
         "  --assets DIR               read puzzle sets and other resources from DIR\n"
         "  --platform NAME            android (default), ios, editor or desktop\n"
         "  --ads MODE                 house ads: fill (default), nofill or flaky\n"
         "  --seed N                   seed the random numbers (headless runs default to 0)\n"
         "  --open-puzzle FOLDER/SET PUZZLE\n"
         "                             open the start popup of that puzzle\n"
         "                             (e.g. --open-puzzle Easy_Levels/01_First_Steps Cat)\n"
         "  --no-purchases             the shop offers no packs (no store stands behind it)\n"
         "  --splash-shown SECONDS     the host already showed a splash this long: the loading\n"
         "                             scene shows only the rest of its 2 s\n"
         "  --notifications            list the reminders pending in the data directory, with\n"
         "                             their fire times, and exit\n"
         "  --help                     this text\n"
         "  --version                  the game's version\n";
}

// The result always carries options, even after an error, and they may then be half filled.
// Callers have to look at `error` before using them.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  AppOptions& o = out.options;
  // Keeps the first reason and drops later ones. That matters for the checks after the loop, which
  // run even when an argument has already been refused.
  auto fail = [&](std::string why) {
    if (out.error.empty()) out.error = std::move(why);
  };
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size() && out.error.empty(); ++i) {
    const std::string& a = args[i];
    // Flags that take values accept both "--flag value" and "--flag=value".
    std::string flag = a, inlineValue;
    bool hasInline = false;
    // Only arguments starting with two dashes are split, and at the first equals sign, so
    // "--data-dir=a=b" gives the flag "--data-dir" and the value "a=b". The flag "-h" has no
    // inline form.
    if (a.rfind("--", 0) == 0) {
      if (size_t eq = a.find('='); eq != std::string::npos) {
        flag = a.substr(0, eq);
        inlineValue = a.substr(eq + 1);
        hasInline = true;
      }
    }
    // Returns the inline value if there is one, otherwise the next argument. An empty result means
    // the error is already recorded, so a branch just skips its work. Call it once per flag, since
    // each call without an inline value moves on by one argument.
    auto value = [&]() -> std::optional<std::string> {
      if (hasInline) return inlineValue;
      if (i + 1 >= args.size()) {
        fail(flag + " needs a value");
        return std::nullopt;
      }
      // Advancing `i` here keeps the loop from reading the value again as a flag. `a` still refers
      // to the flag's own argument.
      return args[++i];
    };
    // Does not leave the branch: the option is still set after a failure, but the recorded error
    // ends the loop and marks the whole result as refused.
    auto noValue = [&]() {
      if (hasInline) fail(flag + " takes no value");
    };
    // A flag given twice has no meaning we could guess ("-h" is "--help").
    const std::string canonical = flag == "-h" ? "--help" : flag;
    // The key is the flag without its value, so "--ads=fill --ads nofill" is refused, and so is
    // "-h --help". Arguments without leading dashes are not recorded; they end up as unknown
    // options.
    if (canonical.rfind("--", 0) == 0 && !seen.insert(canonical).second) {
      fail(canonical + " is given twice");
      break;
    }
    if (flag == "--help" || flag == "-h") { noValue(); o.help = true; }
    else if (flag == "--version") { noValue(); o.version = true; }
    else if (flag == "--headless") { noValue(); o.headless = true; }
    else if (flag == "--window") { noValue(); o.window = true; }
    else if (flag == "--size") {
      if (auto v = value()) {
        int w = 0, h = 0;
        const size_t x = v->find('x');
        bool ok = x != std::string::npos;
        if (ok) {
          // Both numbers must use up their whole side of the "x". With "360x640px" the second
          // parse stops at "p", short of the end; with "360x" it finds no digits; both are
          // refused. from_chars also takes no leading space or plus sign.
          auto [we, wc] = std::from_chars(v->data(), v->data() + x, w);
          auto [he, hc] = std::from_chars(v->data() + x + 1, v->data() + v->size(), h);
          ok = wc == std::errc() && we == v->data() + x && hc == std::errc() && he == v->data() + v->size();
        }
        // `ok` is tested first, so the range applies only to numbers that were fully read. The
        // limits are inclusive: 160x8192 passes and 159x640 does not.
        if (!ok || w < 160 || h < 160 || w > 8192 || h > 8192)
          fail("--size needs WIDTHxHEIGHT in pixels, each from 160 to 8192 (like 360x640), not \"" + *v + "\"");
        else {
          o.width = w;
          o.height = h;
        }
      }
    }
    else if (flag == "--fresh-data") { noValue(); o.freshData = true; }
    else if (flag == "--notifications") { noValue(); o.listNotifications = true; }
    else if (flag == "--script") { if (auto v = value()) o.scriptPath = *v; }
    else if (flag == "--screenshot") { if (auto v = value()) o.screenshotPath = *v; }
    else if (flag == "--safe-area") {
      if (auto v = value()) {
        // Starts with one empty part and opens another at each comma, so "88,0,34,0" gives four
        // parts, a trailing comma gives a fifth, and "88,,34,0" keeps an empty second part for the
        // check below to refuse.
        std::vector<std::string> parts(1);
        for (char c : *v) {
          if (c == ',') parts.emplace_back();
          else parts.back() += c;
        }
        bool ok = parts.size() == 4;
        for (size_t k = 0; ok && k < 4; ++k) {
          const std::string& part = parts[k];
          // An empty part, a leading plus and text that is no number all become -1, which the
          // range test rejects, so one test covers every kind of bad input. Insets before a bad
          // one have been stored by then, but the error refuses the result.
          const double inset = part.empty() || part.front() == '+' ? -1 : eng::ParseNumber(part).value_or(-1);
          ok = inset >= 0 && inset <= 10000;
          if (ok) o.safeAreaInsets[k] = static_cast<float>(inset);
        }
        if (!ok) fail("--safe-area needs four pixel counts TOP,RIGHT,BOTTOM,LEFT (like 88,0,34,0), not \"" + *v + "\"");
      }
    }
    else if (flag == "--system-theme") {
      if (auto v = value()) {
        if (*v == "dark" || *v == "light") o.systemPrefersDark = *v == "dark";
        else fail("--system-theme needs light or dark, not \"" + *v + "\"");
      }
    }
    else if (flag == "--theme") {
      if (auto v = value()) {
        if (*v == "light") o.theme = 0;
        else if (*v == "dark") o.theme = 1;
        else if (*v == "system") o.theme = 2;
        else fail("--theme needs light, dark or system, not \"" + *v + "\"");
      }
    }
    else if (flag == "--screenshot-at") {
      if (auto v = value()) {
        const double s = v->empty() || v->front() == '+' ? -1 : eng::ParseNumber(*v).value_or(-1);
        // Written as a negated range so that a NaN, which fails every comparison, would be refused
        // too.
        if (!(s >= 0 && s <= 3600))
          fail("--screenshot-at needs a number of seconds from 0 to 3600, not \"" + *v + "\"");
        else
          o.screenshotSeconds = s;
      }
    }
    else if (flag == "--splash-shown") {
      if (auto v = value()) {
        const double s = v->empty() || v->front() == '+' ? -1 : eng::ParseNumber(*v).value_or(-1);
        if (!(s >= 0 && s <= 3600))
          fail("--splash-shown needs a number of seconds from 0 to 3600, not \"" + *v + "\"");
        else
          o.splashShownSeconds = s;
      }
    }
    else if (flag == "--no-purchases") { noValue(); o.purchases = false; }
    else if (flag == "--data-dir") {
      if (auto v = value()) {
        // Empty would mean "the default" and quietly use the player's own folder.
        if (v->empty()) fail("--data-dir needs a folder, not an empty name");
        else o.dataDirectory = *v;
      }
    }
    else if (flag == "--assets") { if (auto v = value()) o.assetsDirectory = *v; }
    else if (flag == "--platform") {
      if (auto v = value()) {
        if (*v == "android") o.platform = eng::Platform::Android;
        else if (*v == "ios") o.platform = eng::Platform::IOS;
        else if (*v == "editor") o.platform = eng::Platform::Editor;
        else if (*v == "desktop") o.platform = eng::Platform::Desktop;
        else fail("--platform must be android, ios, editor or desktop, not \"" + *v + "\"");
      }
    } else if (flag == "--ads") {
      if (auto v = value()) {
        if (*v == "fill") o.ads = AdsFill::Fill;
        else if (*v == "nofill") o.ads = AdsFill::NoFill;
        else if (*v == "flaky") o.ads = AdsFill::Flaky;
        else fail("--ads must be fill, nofill or flaky, not \"" + *v + "\"");
      }
    } else if (flag == "--seed") {
      if (auto v = value()) {
        uint64_t seed = 0;
        // The seed is unsigned, so "-1" is an invalid number rather than a huge one, and
        // 18446744073709551616 is reported as out of range. The end check refuses trailing text
        // such as "12a".
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
        if (v->empty() || ec != std::errc() || end != v->data() + v->size())
          fail("--seed needs a whole number from 0 to 18446744073709551615, not \"" + *v + "\"");
        else
          o.seed = seed;
      }
    } else if (flag == "--open-puzzle") {
      // The only option with two values, so it bypasses `value()` and reads the next two arguments
      // itself. An inline value could hold just one of them.
      if (hasInline) { fail("--open-puzzle takes two values: FOLDER/SET PUZZLE"); break; }
      if (i + 2 >= args.size()) { fail("--open-puzzle needs FOLDER/SET and PUZZLE"); break; }
      const std::string& setPath = args[i + 1];
      OpenPuzzleRequest req;
      size_t slash = setPath.rfind('/');
      // Refuses a missing slash, an empty folder ("/Set") and an empty set name ("Folder/").
      if (slash == std::string::npos || slash == 0 || slash + 1 == setPath.size()) {
        fail("--open-puzzle needs FOLDER/SET (like Easy_Levels/01_First_Steps), not \"" + setPath + "\"");
        break;
      }
      // The last slash divides the path and stays with the folder: in "Easy_Levels/01_First_Steps"
      // it is at index 11, so the folder is the first 12 characters and the set is
      // "01_First_Steps".
      req.folder = setPath.substr(0, slash + 1);
      req.set = setPath.substr(slash + 1);
      req.puzzle = args[i + 2];
      if (req.puzzle.empty()) { fail("--open-puzzle needs a puzzle name"); break; }
      o.openPuzzle = std::move(req);
      // Skips both values; the loop's own increment then steps past the flag.
      i += 2;
    } else {
      fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  // These pair rules wait until all arguments are read, so they hold whichever flag came first.
  if (o.window && o.headless) fail("--window and --headless exclude each other");
  if (o.window && o.scriptPath.empty()) fail("--window runs a script in the window: give --script FILE too");
  // A script drives the virtual clock: headless, unless it is to run in the window.
  if (!o.scriptPath.empty() && !o.window) o.headless = true;
  return out;
}

}  // namespace tess
