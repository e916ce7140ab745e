// Parsing and checking the command line.
#include "arguments.h"

#include <charconv>
#include <cmath>
#include <set>

#include "ofxhost/description.h"

namespace ofxhost::cli {

namespace {

constexpr unsigned kMaxThreads = 1024;
constexpr unsigned kMaxReportedCpus = 1u << 16;
constexpr int kMaxFrames = 100000;

Outcome usage(const std::string& problem) { return Outcome::fail(Failure::Usage, problem); }

template <class T>
bool parseWhole(const std::string& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseTime(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// Which options each verb takes.
const std::set<std::string>& optionsOf(const std::string& verb) {
  static const std::set<std::string> describe = {"--context", "--json"};
  static const std::set<std::string> render = {
      "--in",    "--out",        "--time", "--set",     "--key",  "--press",   "--pick",
      "--depth", "--components", "--rows", "--threads", "--cpus", "--context", "--missing-source"};
  static const std::set<std::string> bench = {"--width", "--height",  "--depth", "--components", "--frames",
                                              "--set",   "--threads", "--cpus",  "--context",    "--rows",
                                              "--memory", "--copy"};
  if (verb == "describe") return describe;
  if (verb == "render") return render;
  return bench;
}

Outcome splitAssignment(const std::string& option, const std::string& text, std::string& name,
                        std::string& value) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0)
    return usage("option " + option + " needs NAME=VALUE, not '" + text + "'");
  name = text.substr(0, equals);
  value = text.substr(equals + 1);
  return Outcome::success();
}

Outcome applyOption(const std::string& option, const std::string& value, Arguments& out) {
  if (option == "--context") {
    out.context = contextFromName(value);
    if (out.context != kOfxImageEffectContextFilter && out.context != kOfxImageEffectContextGeneral)
      return usage("--context must be filter or general, not '" + value + "'");
  } else if (option == "--in") {
    out.input = value;
  } else if (option == "--out") {
    out.output = value;
  } else if (option == "--time") {
    if (!parseTime(value, out.time)) return usage("--time needs a number, not '" + value + "'");
  } else if (option == "--set" || option == "--pick") {
    ParamSetting s;
    s.kind = option == "--set" ? ParamSetting::Kind::Set : ParamSetting::Kind::Pick;
    if (Outcome ok = splitAssignment(option, value, s.name, s.value); !ok.ok()) return ok;
    out.settings.push_back(std::move(s));
  } else if (option == "--key") {
    ParamSetting s;
    s.kind = ParamSetting::Kind::Key;
    std::string rest;
    if (Outcome ok = splitAssignment(option, value, s.name, rest); !ok.ok()) return ok;
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos || !parseTime(rest.substr(0, colon), s.time))
      return usage("option --key needs NAME=TIME:VALUE, not '" + value + "'");
    s.value = rest.substr(colon + 1);
    out.settings.push_back(std::move(s));
  } else if (option == "--press") {
    if (value.empty()) return usage("option --press needs a button name");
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
  } else if (option == "--width" || option == "--height") {
    int n = 0;
    if (!parseWhole(value, n) || n < 1 || n > kMaxImageSide)
      return usage(option + " needs a whole number from 1 to " + std::to_string(kMaxImageSide) + ", not '" +
                   value + "'");
    (option == "--width" ? out.width : out.height) = n;
  } else if (option == "--frames") {
    int n = 0;
    if (!parseWhole(value, n) || n < 1 || n > kMaxFrames)
      return usage("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" +
                   value + "'");
    out.frames = n;
  }
  return Outcome::success();
}

}  // namespace

Outcome parseArguments(const std::vector<std::string>& words, Arguments& out) {
  out = Arguments{};
  if (words.empty()) return usage("no command given (describe, render or bench); see 'ofxhost --help'");
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    out.verb = "help";
    return Outcome::success();
  }
  out.verb = words[0];
  if (out.verb != "describe" && out.verb != "render" && out.verb != "bench")
    return usage("unknown command '" + out.verb + "' (describe, render or bench)");
  const std::set<std::string>& allowed = optionsOf(out.verb);
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) != 0) {
      if (!out.bundle.empty()) return usage("unexpected argument '" + word + "'");
      out.bundle = word;
      continue;
    }
    if (!allowed.count(word)) {
      if (optionsOf("describe").count(word) || optionsOf("render").count(word) ||
          optionsOf("bench").count(word))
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
    } else {
      if (i + 1 >= words.size()) return usage("option " + word + " needs a value");
      if (Outcome ok = applyOption(word, words[++i], out); !ok.ok()) return ok;
    }
  }
  if (out.bundle.empty()) return usage(out.verb + " needs a bundle folder");
  if (out.verb == "render") {
    if (out.input.empty()) return usage("render needs --in FILE");
    if (out.output.empty()) return usage("render needs --out FILE");
  }
  if (out.verb == "bench" && (out.width == 0 || out.height == 0))
    return usage("bench needs --width and --height");
  return Outcome::success();
}

std::string usageText() {
  return "usage:\n"
         "  ofxhost describe BUNDLE [--context filter|general] [--json]\n"
         "  ofxhost render BUNDLE --in FILE --out FILE [--time T] [--set NAME=VALUE]...\n"
         "         [--key NAME=TIME:VALUE]... [--press BUTTON]... [--pick NAME=VALUE]...\n"
         "         [--depth byte|short|float] [--components rgba|rgb] [--rows packed|padded|negative]\n"
         "         [--threads N] [--cpus N] [--context filter|general] [--missing-source]\n"
         "  ofxhost bench BUNDLE --width W --height H [--depth ...] [--components ...] [--frames N]\n"
         "         [--set NAME=VALUE]... [--threads N] [--cpus N] [--memory] [--copy]\n"
         "FILE is an image file, a .raw file, or pattern:WxH for the synthetic picture.\n"
         "Exit codes: 0 success, 1 usage, 2 plug-in or bundle, 3 image file, 4 render failed.\n";
}

}  // namespace ofxhost::cli
