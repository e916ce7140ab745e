// The generated manual against the plug-ins it documents: every parameter label and option
// the built bundles describe appears in it, the legend tables give exactly the colours and
// band edges the scope paints, and the Linux section names this version's package; and
// against the installer: the plug-in folder it sends a user to is the one the installer writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "installer/install_folders.h"
#include "json_reader.h"
#include "scope_signal_zones.h"
#include "scope_zones.h"
#include "signals/signal_encoding.h"

namespace {

using Tessaro::Scope::Rgb;
using Tessaro::Testing::JsonValue;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& manual() {
  static const std::string text = readFile(TESSARO_MANUAL);
  return text;
}

std::string escapeHtml(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

std::string describeJson(const std::string& bundle) {
  const std::string command =
      std::string("'") + OFXHOST_BINARY + "' describe '" + bundle + "' --json --strict";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
  }
  return text;
}

// Users are sent to the plug-in folders to check the files, to name one in OFX_PLUGIN_PATH
// and to uninstall: each time it must be a folder the installer writes the bundles to, the
// machine-wide one under %CommonProgramFiles% or the per-user one under %LOCALAPPDATA%.
TEST(Manual, EveryPluginFolderItNamesIsWhereTheInstallerPutsThePlugins) {
  const auto folders = Tessaro::Installer::resolveFolders(u"machine", {});
  struct Case {
    std::string marker;  // how the manual starts the folder's path
    std::filesystem::path destination, base;
  };
  const std::vector<Case> cases = {
      {"%CommonProgramFiles%", folders.ofxPluginsForAllUsers,
       std::filesystem::path("machine") / "CommonProgramFiles"},
      {"C:\\Program Files\\Common Files", folders.ofxPluginsForAllUsers,
       std::filesystem::path("machine") / "CommonProgramFiles"},
      {"%LOCALAPPDATA%", folders.ofxPluginsForUser, std::filesystem::path("machine") / "LocalAppData"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    std::string expected = c.marker;
    for (const std::filesystem::path& word : c.destination.lexically_relative(c.base)) {
      expected += '\\';
      expected += word.string();
    }
    const std::string marker = c.marker + "\\";
    int named = 0;
    for (std::size_t at = manual().find(marker); at != std::string::npos;
         at = manual().find(marker, at + 1)) {
      const std::string path = manual().substr(at, manual().find('<', at) - at);
      EXPECT_EQ(path.substr(0, expected.size()), expected) << "the manual names " << path;
      ++named;
    }
    EXPECT_GT(named, 0) << "the manual names no folder under " << c.marker;
  }
}

TEST(Manual, ListsEveryParameterLabelAndOptionOfBothPlugins) {
  ASSERT_FALSE(manual().empty()) << TESSARO_MANUAL;
  for (const char* bundle : {VEYRASCOPE_BUNDLE, VEYRABARS_BUNDLE}) {
    std::string problem;
    const auto document = Tessaro::Testing::parseJson(describeJson(bundle), problem);
    ASSERT_TRUE(document) << bundle << ": " << problem;
    const JsonValue* params = document->find("params");
    ASSERT_TRUE(params && !params->items.empty()) << bundle;
    int labels = 0;
    for (const JsonValue& param : params->items) {
      if (param.find("type")->text == "page") continue;
      const std::string label = param.find("label")->text;
      // Each control is a row of the parameter table, its label in bold.
      EXPECT_NE(manual().find("<b>" + escapeHtml(label) + "</b>"), std::string::npos)
          << bundle << ": label " << label;
      ++labels;
      if (const JsonValue* options = param.find("options")) {
        for (const JsonValue& option : options->items)
          EXPECT_NE(manual().find("<li>" + escapeHtml(option.text) + "</li>"), std::string::npos)
              << bundle << ": option " << option.text;
      }
    }
    EXPECT_GE(labels, 13) << bundle;
  }
}

struct LegendRow {
  Rgb colour;
  float from;
  float to;
  std::string swatch;
};

std::vector<LegendRow> legendRows(const std::string& kind) {
  const std::size_t start = manual().find("data-legend=\"" + kind + "\"");
  const std::size_t end = manual().find("</table>", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  const std::string table = manual().substr(start, end - start);
  static const std::regex row(
      "data-rgb=\"([0-9.]+) ([0-9.]+) ([0-9.]+)\" data-edges=\"([-0-9.einf]+) ([-0-9.einf]+)\">"
      "<td class=\"swatch\" style=\"background:(#[0-9a-f]{6})\">");
  std::vector<LegendRow> rows;
  for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    rows.push_back(
        {{std::stof(m[1]), std::stof(m[2]), std::stof(m[3])}, std::stof(m[4]), std::stof(m[5]), m[6]});
  }
  return rows;
}

// How an 8-bit picture shows the colour: clamp, scale, round.
std::string hex(const Rgb& c) {
  char text[8];
  auto byte = [](float v) { return static_cast<int>(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f + 0.5f); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

void expectColour(const Rgb& actual, const Rgb& expected, const std::string& where) {
  // The table prints two decimals, as the constants are written.
  EXPECT_NEAR(actual.r, expected.r, 0.005f) << where;
  EXPECT_NEAR(actual.g, expected.g, 0.005f) << where;
  EXPECT_NEAR(actual.b, expected.b, 0.005f) << where;
}

// The rows tile 0..1 in order, and the scope's own look-up gives each row's colour at both
// ends of its band and in the middle.
TEST(Manual, FalseColourLegendIsWhatTheScopePaintsAtTheDefaultThresholds) {
  const float high = 0.95f, low = 0.03f;
  const std::vector<LegendRow> rows = legendRows("false-colour");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Tessaro::Scope::kFalseColorBands));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LegendRow& row = rows[i];
    const std::string where = "false-colour row " + std::to_string(i);
    EXPECT_EQ(row.from, i == 0 ? 0.0f : rows[i - 1].to) << where;
    EXPECT_LT(row.from, row.to) << where;
    expectColour(row.colour, Tessaro::Scope::kFalseColors[i], where);
    expectColour(Tessaro::Scope::falseColorZone(0.5f * (row.from + row.to), high, low), row.colour,
                 where + " middle");
    // The crush band includes its upper edge; every other band its lower edge.
    const float inside_low = i == 0 ? row.from : (i == 1 ? std::nextafter(row.from, 1.0f) : row.from);
    const float inside_high = i == 0 ? row.to : std::nextafter(row.to, 0.0f);
    expectColour(Tessaro::Scope::falseColorZone(inside_low, high, low), row.colour, where + " lower edge");
    if (i + 1 < rows.size())
      expectColour(Tessaro::Scope::falseColorZone(inside_high, high, low), row.colour, where + " upper edge");
    EXPECT_EQ(row.swatch, hex(row.colour)) << where;
  }
  EXPECT_EQ(rows.back().to, 1.0f);
}

TEST(Manual, StopZoneLegendIsWhatTheScopePaints) {
  const std::vector<LegendRow> rows = legendRows("stop-zones");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Tessaro::Scope::kStopBands));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LegendRow& row = rows[i];
    const std::string where = "stop-zones row " + std::to_string(i);
    EXPECT_EQ(row.from, i == 0 ? 0.0f : rows[i - 1].to) << where;
    expectColour(row.colour, Tessaro::Scope::kStopColors[i], where);
    expectColour(Tessaro::Scope::stopZone(row.from), row.colour, where + " lower edge");
    expectColour(Tessaro::Scope::stopZone(0.5f * (row.from + row.to)), row.colour, where + " middle");
    if (i + 1 < rows.size())
      expectColour(Tessaro::Scope::stopZone(std::nextafter(row.to, 0.0f)), row.colour, where + " upper edge");
    EXPECT_EQ(row.swatch, hex(row.colour)) << where;
  }
}

// The signal stops tile the stops from minus to plus infinity, and a neutral grey of DaVinci
// Intermediate in the middle of each row (a stop beyond the end rows) is painted the row's
// colour. The white of HDR reference white is shown beside them, and the section on log and
// HDR timelines explains the signals, with the picture of the view on a log timeline.
TEST(Manual, SignalStopLegendIsWhatTheScopePaints) {
  namespace S = Tessaro::Scope;
  const std::vector<LegendRow> rows = legendRows("signal-stops");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(S::kSignalStopBands));
  const S::SignalZones zones = S::makeSignalZones(1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LegendRow& row = rows[i];
    const std::string where = "signal-stops row " + std::to_string(i);
    if (i > 0) {
      EXPECT_EQ(row.from, rows[i - 1].to) << where;
    }
    expectColour(row.colour, S::kSignalStopColors[i], where);
    const double stops =
        i == 0 ? row.to - 1.0 : (i + 1 == rows.size() ? row.from + 1.0 : 0.5 * (row.from + row.to));
    const float code = static_cast<float>(S::Signals::encodeNeutral(1, 0.18 * std::exp2(stops)));
    expectColour(S::signalStopZoneOfPixel(zones, code, code, code), row.colour, where + " middle");
    EXPECT_EQ(row.swatch, hex(row.colour)) << where;
  }
  EXPECT_TRUE(std::isinf(rows.front().from) && rows.front().from < 0);
  EXPECT_TRUE(std::isinf(rows.back().to) && rows.back().to > 0);
  EXPECT_NE(manual().find("class=\"chip\" style=\"background:" + hex(S::kReferenceWhite) + "\""),
            std::string::npos);
  const std::size_t section = manual().find("<h3 id=\"log-hdr\">Log and HDR timelines</h3>");
  ASSERT_NE(section, std::string::npos);
  for (const char* named : {"DaVinci Intermediate", "26 cd/m", "203 cd/m", "zebras", "S-Gamut3.Cine"}) {
    EXPECT_NE(manual().find(named, section), std::string::npos) << named;
  }
  EXPECT_NE(manual().find("id=\"view-scope-signal-stops.png\""), std::string::npos);
}

// The GPU section says which host setting renders the effects on the GPU and what the other
// modes do.
TEST(Manual, GpuSectionNamesTheOpenCLModeAndWhatCudaAndMetalDo) {
  const std::size_t begin = manual().find("<h2 id=\"gpu\">GPU rendering</h2>");
  ASSERT_NE(begin, std::string::npos) << "no GPU section";
  const std::string section = manual().substr(begin, manual().find("<h2", begin + 1) - begin);
  for (const char* named :
       {"GPU processing mode", "<b>OpenCL</b>", "<b>CUDA</b>", "<b>Metal</b>", "processor"}) {
    EXPECT_NE(section.find(named), std::string::npos) << "the GPU section does not mention " << named;
  }
}

// The Linux section: its first command installs this version's Debian package from the build,
// as the README's does, it gives the RPM's install and remove commands too, and it names the
// platform baseline the Linux files are built for.
TEST(Manual, LinuxSectionLeadsWithTheDebianPackageAndNamesTheBaseline) {
  const std::size_t begin = manual().find("<h2 id=\"linux\">");
  ASSERT_NE(begin, std::string::npos) << "no Linux section";
  const std::string section = manual().substr(begin, manual().find("<h2", begin + 1) - begin);
  const std::size_t command = section.find("<code>");
  ASSERT_NE(command, std::string::npos) << section;
  EXPECT_EQ(section.substr(command, section.find("</code>", command) - command),
            std::string("<code>sudo apt install ./build/linux/delivery/tessaro-ofx_") + TESSARO_VERSION +
                "_amd64.deb");
  for (const char* named : {"/usr/OFX/Plugins", "glibc 2.28", "GCC 8", "RHEL", "Rocky Linux 8",
                            "sudo apt remove tessaro-ofx", "sudo dnf remove tessaro-ofx"}) {
    EXPECT_NE(section.find(named), std::string::npos) << "the Linux section does not mention " << named;
  }
  EXPECT_NE(section.find(std::string("<code>sudo dnf install ./build/linux/delivery/tessaro-ofx-") +
                         TESSARO_VERSION + "-1.x86_64.rpm</code>"),
            std::string::npos)
      << "the Linux section does not install this version's RPM";
}

}  // namespace
