// Parsing and checking the command line.
#include "arguments.h"

#include <charconv>
#include <cmath>
#include <set>

#include "ofxhost/description.h"

namespace ofxhost::cli {

namespace {

// Turns the words of the command line into a filled Arguments, or into a usage failure that names
// the first problem met. parseArguments picks the verb, checks each option against that verb's
// table, sets plain flags itself and hands options with a value to applyOption, which converts and
// range-checks them through the small parse helpers. The verb has to be stored before any option
// is applied, because --frames is read differently for render and for bench. Rules that involve
// several options are checked after the last word, so the order of options does not matter to
// them. On failure the Arguments may be partly filled and should not be used.
constexpr unsigned kMaxThreads = 1024;
constexpr unsigned kMaxReportedCpus = 1u << 16;
// Bounds both forms of --frames: the count that bench takes and the length of the range that
// render takes.
constexpr int kMaxFrames = 100000;
constexpr double kMaxPixelAspect = 100;
// The highest device number accepted, not a count: 1023 passes and 1024 is refused.
constexpr unsigned kMaxOpenCLDevice = 1023;

Outcome usage(const std::string& problem) { return Outcome::fail(Failure::Usage, problem); }

// Accepts the text only if the number uses up all of it. std::from_chars stops at the first
// character it cannot use, so "8x" would otherwise pass as 8; the comparison of end with the end
// of the text refuses it. It skips no leading blanks and takes no plus sign, and for an unsigned
// type no minus sign either, so "-1" fails instead of wrapping to a huge value. A number too large
// for T fails through the error code. With trailing characters, value has already been written
// although the result is false.
template <class T>
bool parseWhole(const std::string& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Reads any real-valued option, not just times. The isfinite test is needed because
// std::from_chars accepts "inf" and "nan" as doubles. The decimal sign is a point whatever the
// locale, which leaves the comma free as the separator in parsePoint.
bool parseTime(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// Which options each verb takes.
const std::set<std::string>& optionsOf(const std::string& verb) {
  // Each table is built on the first call and lives until the program ends, so callers may keep
  // the returned reference. An option listed here also needs a branch in applyOption, or in the
  // flag chain of parseArguments if it takes no value.
  static const std::set<std::string> describe = {"--plugin", "--context", "--json", "--strict"};
  static const std::set<std::string> render = {
      "--in",         "--clip",           "--size",           "--out",
      "--time",       "--frames",         "--scale",          "--par",
      "--minimal",    "--plugin",         "--strict",         "--set",
      "--key",        "--press",          "--pick",           "--depth",
      "--components", "--rows",           "--threads",        "--cpus",
      "--context",    "--missing-source", "--project-offset", "--project-size",
      "--gpu",        "--cl-device",      "--gpu-fallback"};
  static const std::set<std::string> bench = {
      "--width",   "--height", "--depth",   "--components", "--frames",    "--set",
      "--threads", "--cpus",   "--context", "--rows",       "--memory",    "--plugin",
      "--scale",   "--strict", "--copy",    "--gpu",        "--cl-device", "--gpu-fallback"};
  static const std::set<std::string> scan = {"--json", "--root"};
  if (verb == "describe") return describe;
  if (verb == "render") return render;
  if (verb == "scan") return scan;
  // Bench is what remains, so any other string would get its table too. parseArguments refuses
  // unknown verbs before it calls this; a new verb needs its own line above.
  return bench;
}

// The contexts this tool can feed: their input clips come from --in and --clip.
bool offeredContext(const std::string& context) {
  return context == kOfxImageEffectContextFilter || context == kOfxImageEffectContextGeneral ||
         context == kOfxImageEffectContextGenerator || context == kOfxImageEffectContextTransition;
}

// "WxH" with both sides from 1 to kMaxImageSide and the image within the host's limit.
bool parseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // For "1920x1080" the parts are "1920" and "1080". A second x stays in the right-hand part and
  // makes parseWhole fail.
  return parseWhole(text.substr(0, x), width) && parseWhole(text.substr(x + 1), height) &&
         isAllowedImageSize(width, height);
}

// "A-B", whole frame numbers (either may be negative), A <= B.
bool parseFrameRange(const std::string& text, int& first, int& last) {
  // The search starts at index 1 so that a minus sign in front of the first number is not taken
  // for the separator. In "-5--2" it finds the dash at index 2, giving -5 and then "-2". Text
  // shorter than two characters finds nothing and is refused.
  const std::size_t dash = text.find('-', 1);
  if (dash == std::string::npos) return false;
  // The difference is taken in long long because two int ends far apart would overflow int. It is
  // one less than the number of frames, hence the strict comparison: 0-99999 is 100000 frames and
  // passes, 0-100000 is refused.
  return parseWhole(text.substr(0, dash), first) && parseWhole(text.substr(dash + 1), last) &&
         first <= last && static_cast<long long>(last) - first < kMaxFrames;
}

// "X,Y": two finite numbers, each at least `lowest` (and above it unless `orEqual`).
bool parsePoint(const std::string& text, double lowest, bool orEqual, OfxPointD& point) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  double x = 0;
  double y = 0;
  // Splitting at the first comma leaves "2,3" as the second part of "1,2,3", which is not a whole
  // number text and fails. The locals keep point untouched until both values have passed.
  if (!parseTime(text.substr(0, comma), x) || !parseTime(text.substr(comma + 1), y)) return false;
  // With lowest 0, orEqual lets "0,0" through, as an offset needs; without it a zero side is
  // refused, as a size needs.
  for (double v : {x, y})
    if (orEqual ? v < lowest : v <= lowest) return false;
  point = {x, y};
  return true;
}

Outcome splitAssignment(const std::string& option, const std::string& text, std::string& name,
                        std::string& value) {
  const std::size_t equals = text.find('=');
  // An equals sign in first place means an empty name and is refused. An empty value is allowed:
  // "gain=" gives the name gain and an empty string.
  if (equals == std::string::npos || equals == 0)
    return usage("option " + option + " needs NAME=VALUE, not '" + text + "'");
  name = text.substr(0, equals);
  // Only the first equals sign separates, so "label=a=b" gives the value "a=b". If the sign is the
  // last character, substr starts exactly at the end of the text, which is valid and yields an
  // empty string.
  value = text.substr(equals + 1);
  return Outcome::success();
}

// Converts one value and stores it in out. It expects an option the verb's table has already
// allowed, and out.verb already set. Many branches parse straight into out, so a refused value can
// leave its mark there; the caller stops at the first failure. A repeated single-valued option
// overwrites the earlier one, while clips and settings accumulate.
Outcome applyOption(const std::string& option, const std::string& value, Arguments& out) {
  if (option == "--context") {
    // The name is translated to the API's context string first, since offeredContext compares with
    // those strings and not with the words typed.
    out.context = contextFromName(value);
    if (!offeredContext(out.context))
      return usage("--context must be filter, general, generator or transition, not '" + value + "'");
  } else if (option == "--plugin") {
    if (value.empty()) return usage("--plugin needs an identifier or an index");
    out.plugin = value;
  } else if (option == "--in" || option == "--clip") {
    // Starts out as the --in form, the whole value being the file for the source clip. For --clip,
    // splitAssignment then overwrites both members.
    ClipFile input{kOfxImageEffectSimpleSourceClipName, value};
    if (option == "--clip")
      if (Outcome ok = splitAssignment(option, value, input.clip, input.file); !ok.ok()) return ok;
    // Both spellings meet in this one check, so --in a.png together with --clip Source=b.png is
    // refused as a duplicate.
    for (const ClipFile& given : out.clips)
      if (given.clip == input.clip) return usage("clip '" + input.clip + "' is given twice");
    out.clips.push_back(std::move(input));
  } else if (option == "--size") {
    if (!parseSize(value, out.sizeWidth, out.sizeHeight))
      return usage("--size needs WxH within " + std::to_string(kMaxImagePixels) + " pixels, not '" + value +
                   "'");
  } else if (option == "--scale") {
    if (!parseTime(value, out.scale) || !(out.scale > 0 && out.scale <= 1))
      return usage("--scale needs a number above 0 and at most 1, not '" + value + "'");
  } else if (option == "--par") {
    if (!parseTime(value, out.pixelAspect) || !(out.pixelAspect > 0 && out.pixelAspect <= kMaxPixelAspect))
      return usage("--par needs a number above 0 and at most " +
                   std::to_string(static_cast<int>(kMaxPixelAspect)) + ", not '" + value + "'");
  } else if (option == "--project-offset") {
    OfxPointD offset{};
    if (!parsePoint(value, 0, true, offset))
      return usage("--project-offset needs X,Y, canonical and not negative, not '" + value + "'");
    out.projectOffset = offset;
  } else if (option == "--project-size") {
    OfxPointD size{};
    if (!parsePoint(value, 0, false, size))
      return usage("--project-size needs W,H, canonical and above 0, not '" + value + "'");
    out.projectSize = size;
  } else if (option == "--out") {
    out.output = value;
  } else if (option == "--root") {
    if (value.empty()) return usage("--root needs a folder");
    out.root = value;
  } else if (option == "--time") {
    if (!parseTime(value, out.time)) return usage("--time needs a number, not '" + value + "'");
  } else if (option == "--set" || option == "--pick") {
    // --set, --pick, --key and --press all append to the same list, which keeps their order
    // relative to each other and not just within one kind.
    ParamSetting s;
    s.kind = option == "--set" ? ParamSetting::Kind::Set : ParamSetting::Kind::Pick;
    if (Outcome ok = splitAssignment(option, value, s.name, s.value); !ok.ok()) return ok;
    out.settings.push_back(std::move(s));
  } else if (option == "--key") {
    ParamSetting s;
    s.kind = ParamSetting::Kind::Key;
    std::string rest;
    if (Outcome ok = splitAssignment(option, value, s.name, rest); !ok.ok()) return ok;
    // The first colon ends the time; later ones belong to the value. "gain=10:0.5" gives the name
    // gain, time 10 and value "0.5".
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos || !parseTime(rest.substr(0, colon), s.time))
      return usage("option --key needs NAME=TIME:VALUE, not '" + value + "'");
    s.value = rest.substr(colon + 1);
    out.settings.push_back(std::move(s));
  } else if (option == "--press") {
    if (value.empty()) return usage("option --press needs a button name");
    // The members are given in declaration order: kind, name, time, value. A press uses only the
    // first two.
    out.settings.push_back({ParamSetting::Kind::Press, value, 0, {}});
  } else if (option == "--depth") {
    const auto depth = parseDepthName(value);
    if (!depth) return usage("--depth must be byte, short or float, not '" + value + "'");
    out.depth = *depth;
  } else if (option == "--components") {
    const auto components = parseComponentsName(value);
    if (!components) return usage("--components must be rgba or rgb, not '" + value + "'");
    out.components = *components;
  } else if (option == "--rows") {
    const auto rows = parseLayoutName(value);
    if (!rows) return usage("--rows must be packed, padded or negative, not '" + value + "'");
    out.rows = *rows;
  } else if (option == "--threads") {
    unsigned n = 0;
    // Zero is refused here but accepted by --cpus below, where it is a processor count the host
    // can report. Leaving either option out keeps its optional empty, which differs from any
    // number given.
    if (!parseWhole(value, n) || n < 1 || n > kMaxThreads)
      return usage("--threads needs a whole number from 1 to " + std::to_string(kMaxThreads) + ", not '" +
                   value + "'");
    out.threads = n;
  } else if (option == "--cpus") {
    unsigned n = 0;
    if (!parseWhole(value, n) || n > kMaxReportedCpus)
      return usage("--cpus needs a whole number from 0 to " + std::to_string(kMaxReportedCpus) + ", not '" +
                   value + "'");
    out.cpus = n;
  } else if (option == "--gpu") {
    if (value != "opencl") return usage("--gpu must be opencl, not '" + value + "'");
    out.gpu = value;
  } else if (option == "--cl-device") {
    if (!parseWhole(value, out.clDevice) || out.clDevice > kMaxOpenCLDevice)
      return usage("--cl-device needs a device number from 0 to " + std::to_string(kMaxOpenCLDevice) +
                   ", not '" + value + "'");
  } else if (option == "--width" || option == "--height") {
    int n = 0;
    if (!parseWhole(value, n) || n < 1 || n > kMaxImageSide)
      return usage(option + " needs a whole number from 1 to " + std::to_string(kMaxImageSide) + ", not '" +
                   value + "'");
    (option == "--width" ? out.width : out.height) = n;
  } else if (option == "--frames" && out.verb == "render") {
    // For render the value is a range such as 1-24; the next branch reads the same option as a
    // plain count for bench. This test has to come first, because that branch does not look at the
    // verb.
    if (!parseFrameRange(value, out.firstFrame, out.lastFrame))
      return usage("--frames needs A-B, whole frames with A <= B and at most " + std::to_string(kMaxFrames) +
                   " of them, not '" + value + "'");
    out.hasFrameRange = true;
  } else if (option == "--frames") {
    int n = 0;
    if (!parseWhole(value, n) || n < 1 || n > kMaxFrames)
      return usage("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" +
                   value + "'");
    out.frames = n;
  }
  // An option without a branch would end up here and be dropped silently, so the tables in
  // optionsOf and this chain must stay in step.
  return Outcome::success();
}

}  // namespace

// The words start with the verb, without the program's name. Resetting out first means that
// nothing from an earlier parse survives, and that the defaults in Arguments stand for every
// option not given.
Outcome parseArguments(const std::vector<std::string>& words, Arguments& out) {
  out = Arguments{};
  if (words.empty()) return usage("no command given (describe, render, bench or scan); see 'ofxhost --help'");
  // Help succeeds at once, and whatever follows it is not looked at.
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    out.verb = "help";
    return Outcome::success();
  }
  out.verb = words[0];
  if (out.verb != "describe" && out.verb != "render" && out.verb != "bench" && out.verb != "scan")
    return usage("unknown command '" + out.verb + "' (describe, render, bench or scan)");
  const std::set<std::string>& allowed = optionsOf(out.verb);
  // These two record that an option was typed, which its value cannot show: --time 0 and
  // --cl-device 0 equal the defaults.
  bool timeGiven = false;
  bool clDeviceGiven = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    // True when the word does not begin with two dashes. Such a word is the bundle; a second one
    // is refused, and scan takes none.
    if (word.rfind("--", 0) != 0) {
      if (!out.bundle.empty() || out.verb == "scan") return usage("unexpected argument '" + word + "'");
      out.bundle = word;
      continue;
    }
    if (!allowed.count(word)) {
      // Looks through all four tables only to choose the message: an option that another verb
      // takes is reported as misplaced, any other as unknown.
      if (optionsOf("describe").count(word) || optionsOf("render").count(word) ||
          optionsOf("bench").count(word) || optionsOf("scan").count(word))
        return usage("option " + word + " does not apply to " + out.verb);
      return usage("unknown option '" + word + "'");
    }
    if (word == "--json") {
      out.json = true;
    } else if (word == "--missing-source") {
      out.missingSource = true;
    } else if (word == "--memory") {
      out.memory = true;
    } else if (word == "--copy") {
      out.copy = true;
    } else if (word == "--strict") {
      out.strict = true;
    } else if (word == "--minimal") {
      out.minimal = true;
    } else if (word == "--gpu-fallback") {
      out.gpuFallback = true;
    } else {
      if (i + 1 >= words.size()) return usage("option " + word + " needs a value");
      if (word == "--time") timeGiven = true;
      if (word == "--cl-device") clDeviceGiven = true;
      // The next word is taken as the value whatever it looks like, so negative times work, and
      // "--out --json" makes "--json" the file name. Advancing i here keeps the loop from reading
      // the value as an option of its own.
      if (Outcome ok = applyOption(word, words[++i], out); !ok.ok()) return ok;
    }
  }
  if (out.bundle.empty() && out.verb != "scan") return usage(out.verb + " needs a bundle folder");
  if (out.verb == "render") {
    if (out.output.empty()) return usage("render needs --out FILE");
    // Without the mark, every frame of the range would go to the same file name.
    if (out.hasFrameRange && out.output.find('#') == std::string::npos)
      return usage("render --frames needs an --out name with #, which becomes the frame number");
    if (timeGiven && out.hasFrameRange) return usage("render takes --time or --frames, not both");
    // Compares the value and not whether the option was typed, so an explicit --scale 1 goes
    // together with --minimal.
    if (out.minimal && out.scale != 1.0)
      return usage("--scale needs the production sequence; drop --minimal");
  }
  // Zero can only mean that the option was not given, since applyOption refuses sides below 1.
  if (out.verb == "bench" && (out.width == 0 || out.height == 0))
    return usage("bench needs --width and --height");
  // Checked after the loop so that --cl-device may stand before --gpu. If both dependent options
  // were given, the message names --cl-device.
  if (out.gpu.empty() && (clDeviceGiven || out.gpuFallback))
    return usage(std::string(clDeviceGiven ? "--cl-device" : "--gpu-fallback") + " needs --gpu opencl");
  return Outcome::success();
}

// One string, joined from adjacent literals. Nothing here is generated from the option tables or
// the limits, so a change to an option has to be carried over by hand.
std::string usageText() {
  return "usage:\n"
         "  ofxhost describe BUNDLE [--plugin ID] [--context C] [--json] [--strict]\n"
         "  ofxhost render BUNDLE [--in FILE] [--clip NAME=FILE]... [--size WxH] --out FILE\n"
         "         [--time T | --frames A-B] [--scale S] [--par P] [--minimal] [--plugin ID] [--strict]\n"
         "         [--set NAME=VALUE]... [--key NAME=TIME:VALUE]... [--press BUTTON]... [--pick "
         "NAME=VALUE]...\n"
         "         [--depth byte|short|float] [--components rgba|rgb] [--rows packed|padded|negative]\n"
         "         [--threads N] [--cpus N] [--context C] [--missing-source]\n"
         "         [--project-offset X,Y] [--project-size W,H]\n"
         "         [--gpu opencl [--cl-device N] [--gpu-fallback]]\n"
         "  ofxhost bench BUNDLE --width W --height H [--depth ...] [--components ...] [--frames N]\n"
         "         [--set NAME=VALUE]... [--threads N] [--cpus N] [--scale S] [--plugin ID] [--memory] "
         "[--copy]\n"
         "         [--gpu opencl [--cl-device N] [--gpu-fallback]]\n"
         "  ofxhost scan [--json] [--root DIR]\n"
         "C is filter, general, generator or transition. ID is a plug-in identifier or its index in the\n"
         "binary; describe lists every plug-in of the binary unless --plugin picks one.\n"
         "FILE is an image file, a .raw file, or pattern:WxH for the synthetic picture; --in FILE is\n"
         "--clip Source=FILE. A plug-in without input clips renders the project's frame, --size.\n"
         "The project's pictures fill that frame unless --project-offset and --project-size (canonical)\n"
         "place them in part of it, as in a letterbox.\n"
         "render sends the actions a production host sends around each render (clip preferences,\n"
         "region of definition, is-identity, regions of interest, sequence bracket) at render scale S\n"
         "(0 < S <= 1) with inputs of pixel aspect ratio P; --minimal sends only the render action.\n"
         "--frames renders frames A to B like a caching host, into --out with # as the frame number.\n"
         "--strict refuses page entries that name no parameter, and fails a render that leaves images\n"
         "unreleased, instead of warning.\n"
         "--gpu opencl renders on OpenCL device N (default 0, the first device of the first platform):\n"
         "the images go to the effect as device buffers and its render enqueues on the host's queue.\n"
         "A frame whose GPU render fails is an error unless --gpu-fallback renders it again on the CPU.\n"
         "scan lists the plug-ins a host on this system finds (OFX_PLUGIN_PATH, then the standard\n"
         "folder, under DIR with --root) and what is wrong with them: run it when effects do not appear.\n"
         "Exit codes: 0 success, 1 usage, 2 plug-in or bundle, 3 image file, 4 render failed.\n";
}

}  // namespace ofxhost::cli
