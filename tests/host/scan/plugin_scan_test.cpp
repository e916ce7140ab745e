// Tests of `ofxhost scan`, run as a program over throw-away folder trees: which folders it
// searches and in what order, which bundles it finds and skips, what it says of binaries
// that do not load, and which copy of a duplicate plug-in it names as the one a host takes.
// The JSON document is read with jq into one line per fact; the listing a person reads must
// name the same problems.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "test_support.h"

namespace ofxhost {
namespace {

namespace fs = std::filesystem;

// Used as the folder under Contents that place fills and as $arch in the jq filter. The listing
// fragments spell the same name out, so a change has to reach them too.
constexpr const char* kArch = "Linux-x86-64";

// One line per fact of the document, paths relative to the case's folder $base:
//   searched <from> <folder>[ missing][ repeated]
//   binary <bundle>[ at <binary> when it is not the bundle's own][ error]
//     <identifier> <major>.<minor> usable | not usable   (a problem must come with the latter)
//   duplicate <identifier> taken <bundle of the copy taken>
//     copy <bundle of the copy> <major>.<minor>
constexpr const char* kFacts = R"jq(
def rel: ltrimstr($base + "/");
def own_binary: .bundle + "/Contents/" + $arch + "/" + (.bundle | split("/") | last | rtrimstr(".ofx.bundle")) + ".ofx";
def bundle_of: sub("/Contents/" + $arch + "/[^/]*\\.ofx$"; "");
(.searched[] | "searched \(.from) \(.folder | rel)" + (if .present then "" else " missing" end)
                                                      + (if .repeated then " repeated" else "" end)),
(.binaries[] | "binary \(.bundle | rel)" + (if .binary == own_binary then "" else " at \(.binary)" end)
                                          + (if (.error // "") != "" then " error" elif has("error") then " empty error" else "" end),
               (.plugins[] | "  \(.identifier) \(.versionMajor).\(.versionMinor) "
                             + (if .usable then "usable" elif (.problem // "") != "" then "not usable"
                                else "not usable without a problem" end))),
(.duplicates[] | "duplicate \(.identifier) taken \(.taken | bundle_of | rel)",
                 (.copies[] | "  copy \(.binary | bundle_of | rel) \(.versionMajor).\(.versionMinor)"))
)jq";

// A bundle put into the tree: a built fixture ("Invert", "Pair", "Versioned-1.2", ...)
// copied under the given name, or a made-up one: "junk" (a binary of junk bytes for this
// platform), "win64" (only another platform's binary).
struct Placed {
  std::string what;
  std::string bundle;  // relative to the case's folder
};

// The facts must match the document line for line and in order, while each entry of listing needs
// only to occur somewhere in the text. Order and completeness are therefore proved by the JSON,
// and the wording by the listing.
struct ScanCase {
  const char* name;
  std::vector<Placed> tree;
  // Without a value the tool runs with the variable unset, which the listing reports in words of
  // its own.
  std::optional<std::string> pluginPath;  // folders relative to the case's folder, ':' between
  std::vector<std::string> facts;
  std::vector<std::string> listing;  // fragments of the text listing, "{}" standing for the folder
};

fs::path builtBundle(const std::string& what) {
  if (what == "Invert") return test::invertBundle();
  if (what == "FailLoad") return test::failLoadBundle();
  const std::string versioned = "Versioned-";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (what.rfind(versioned, 0) == 0)
    return fs::path(OFXHOST_TEST_BUNDLE_DIR) / ("versioned-" + what.substr(versioned.size())) /
           "TessaroTestVersioned.ofx.bundle";
  return test::fixtureBundle(what);
}

// Cuts the suffix off by length without comparing it, so callers must pass a path whose last part
// ends in .ofx.bundle: TessaroTestPair.ofx.bundle gives TessaroTestPair.
std::string bundleName(const fs::path& bundle) {
  const std::string folder = bundle.filename().string();
  return folder.substr(0, folder.size() - std::string(".ofx.bundle").size());
}

// Uses ASSERT, so it has to return void, and a failure leaves just this function; the caller must
// check for it. The kinds junk and win64 get the same bytes and differ in the folder below
// Contents, which decides whether the scan reports a binary that does not load or passes the
// bundle over.
void place(const Placed& placed, const fs::path& base) {
  const fs::path bundle = base / placed.bundle;
  const std::string& what = placed.what;
  if (what == "junk" || what == "win64") {
    const fs::path arch = bundle / "Contents" / (what == "junk" ? kArch : "Win64");
    fs::create_directories(arch);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool starts.
    std::ofstream(arch / (bundleName(bundle) + ".ofx"), std::ios::binary) << "MZ\x90 not a plug-in at all\n";
    return;
  }
  const fs::path from = builtBundle(what);
  ASSERT_TRUE(fs::is_directory(from)) << "fixture bundle missing: " << from;
  // Just the parent is made: the recursive copy creates the bundle folder itself.
  fs::create_directories(bundle.parent_path());
  fs::copy(from, bundle, fs::copy_options::recursive);
  // A bundle copied under another name keeps a binary of its own name, as bundles must.
  const fs::path arch = bundle / "Contents" / kArch;
  // For @Generator.ofx.bundle the binary becomes @Generator.ofx. The bundle is then as complete as
  // the others, so its being skipped can be put down to the @ and not to a binary that is not
  // found.
  if (bundleName(bundle) != bundleName(from))
    fs::rename(arch / (bundleName(from) + ".ofx"), arch / (bundleName(bundle) + ".ofx"));
}

std::string withFolder(std::string text, const std::string& folder) {
  // Each pass searches from the start again, so folder must not contain {} itself, or the loop
  // would not end.
  for (std::size_t at; (at = text.find("{}")) != std::string::npos;) text.replace(at, 2, folder);
  return text;
}

// The search path with each folder under `base`; empty items and trailing slashes kept.
std::string pluginPathUnder(const fs::path& base, const std::string& relative) {
  // For a base of /b, "q:gone::p:q/" becomes "/b/q:/b/gone::/b/p:/b/q/".
  std::string value;
  // The start may equal the size, so that an empty text or one ending in a colon still yields its
  // last, empty item. On the last item find gives npos, which min turns into the size; start then
  // becomes size + 1 and the loop ends.
  for (std::size_t start = 0, end = 0; start <= relative.size(); start = end + 1) {
    end = std::min(relative.find(':', start), relative.size());
    const std::string item = relative.substr(start, end - start);
    // Tests the position, not whether value is empty, so that an empty first item keeps its colon.
    if (start > 0) value += ':';
    if (!item.empty()) value += base.string() + "/" + item;
  }
  return value;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  // getline yields no extra empty line after a final newline, so the result can be compared with
  // the facts as written.
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Gives each test a folder named after it, in which the trees of its cases and the saved document
// live.
class Scan : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("ofxhost_scan_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that ended before TearDown may have left its tree here, and old bundles would turn up
    // as extra finds.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(Scan, FindsWhatAHostFindsInItsOrderAndNamesWhatIsWrong) {
  // Where the tool looks for the standard folder when --root names the case's root folder. This
  // keeps plug-ins installed on the machine itself out of the results.
  const std::string standard = "root/usr/OFX/Plugins";
  // Where a case places nothing in the standard folder, that folder is missing and counts in the
  // problems line. For "q:gone::p:q/" the listing numbers q 1, gone 2, p 3, the second q 4 and the
  // standard folder 5: the empty item gets no number, and q/ counts as q in spite of the slash. It
  // is listed again but searched once, so its bundle makes no duplicate.
  const ScanCase cases[] = {
      {"@ folders and @ bundles are skipped, other folders searched to any depth",
       {{"Invert", "p/TessaroTestInvert.ofx.bundle"},
        {"Pair", "p/@old/TessaroTestPair.ofx.bundle"},
        {"Generator", "p/@Generator.ofx.bundle"},
        {"Identity", "p/more/deeper/TessaroTestIdentity.ofx.bundle"}},
       "p",
       {"searched OFX_PLUGIN_PATH p", "searched standard " + standard + " missing",
        "binary p/TessaroTestInvert.ofx.bundle", "  com.tessaro.test.invert 1.0 usable",
        "binary p/more/deeper/TessaroTestIdentity.ofx.bundle", "  com.tessaro.test.identity 1.0 usable"},
       {"Identifiers found more than once: none\n", "problems: 1 missing folder.\n"}},
      {"a greater major version found later is taken",
       {{"Versioned-1.2", "p/TessaroTestVersioned.ofx.bundle"},
        {"Versioned-2.0", "q/TessaroTestVersioned.ofx.bundle"}},
       "p:q",
       {"searched OFX_PLUGIN_PATH p", "searched OFX_PLUGIN_PATH q",
        "searched standard " + standard + " missing", "binary p/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 1.2 usable", "binary q/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 2.0 usable",
        "duplicate com.tessaro.test.versioned taken q/TessaroTestVersioned.ofx.bundle",
        "  copy p/TessaroTestVersioned.ofx.bundle 1.2", "  copy q/TessaroTestVersioned.ofx.bundle 2.0"},
       {"com.tessaro.test.versioned: 2 copies; a host takes the greatest version, 2.0, in {}/q/"
        "TessaroTestVersioned.ofx.bundle/Contents/Linux-x86-64/TessaroTestVersioned.ofx\n",
        "    2.0  {}/q/TessaroTestVersioned.ofx.bundle/Contents/Linux-x86-64/TessaroTestVersioned.ofx"
        "  (taken)\n",
        "1 identifier found more than once"}},
      {"a greater minor version of the same major found later is taken",
       {{"Versioned-1.0", "p/TessaroTestVersioned.ofx.bundle"},
        {"Versioned-1.2", "q/TessaroTestVersioned.ofx.bundle"}},
       "p:q",
       {"searched OFX_PLUGIN_PATH p", "searched OFX_PLUGIN_PATH q",
        "searched standard " + standard + " missing", "binary p/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 1.0 usable", "binary q/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 1.2 usable",
        "duplicate com.tessaro.test.versioned taken q/TessaroTestVersioned.ofx.bundle",
        "  copy p/TessaroTestVersioned.ofx.bundle 1.0", "  copy q/TessaroTestVersioned.ofx.bundle 1.2"},
       {"a host takes the greatest version, 1.2, in {}/q/"}},
      {"the greatest version found first stays taken over a lesser one found later",
       {{"Versioned-2.0", "p/TessaroTestVersioned.ofx.bundle"},
        {"Versioned-1.2", "q/TessaroTestVersioned.ofx.bundle"}},
       "p:q",
       {"searched OFX_PLUGIN_PATH p", "searched OFX_PLUGIN_PATH q",
        "searched standard " + standard + " missing", "binary p/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 2.0 usable", "binary q/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 1.2 usable",
        "duplicate com.tessaro.test.versioned taken p/TessaroTestVersioned.ofx.bundle",
        "  copy p/TessaroTestVersioned.ofx.bundle 2.0", "  copy q/TessaroTestVersioned.ofx.bundle 1.2"},
       {"a host takes the greatest version, 2.0, in {}/p/"}},
      // q comes first in the search path although p comes first by name.
      {"a tie goes to the first in search order",
       {{"Versioned-1.2", "p/TessaroTestVersioned.ofx.bundle"},
        {"Versioned-1.2", "q/TessaroTestVersioned.ofx.bundle"}},
       "q:p",
       {"searched OFX_PLUGIN_PATH q", "searched OFX_PLUGIN_PATH p",
        "searched standard " + standard + " missing", "binary q/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 1.2 usable", "binary p/TessaroTestVersioned.ofx.bundle",
        "  com.tessaro.test.versioned 1.2 usable",
        "duplicate com.tessaro.test.versioned taken q/TessaroTestVersioned.ofx.bundle",
        "  copy q/TessaroTestVersioned.ofx.bundle 1.2", "  copy p/TessaroTestVersioned.ofx.bundle 1.2"},
       {"a host takes the first found of the greatest version, 1.2, in {}/q/"}},
      // Junk sorts first: the bundles after it are still looked at.
      {"a broken binary and a plug-in that fails to load are reported, and the scan goes on",
       {{"junk", "p/Junk.ofx.bundle"},
        {"FailLoad", "p/TessaroTestFailLoad.ofx.bundle"},
        {"Invert", "p/TessaroTestInvert.ofx.bundle"}},
       "p",
       {"searched OFX_PLUGIN_PATH p", "searched standard " + standard + " missing",
        "binary p/Junk.ofx.bundle error", "binary p/TessaroTestFailLoad.ofx.bundle",
        "  com.tessaro.test.failload 1.0 not usable", "binary p/TessaroTestInvert.ofx.bundle",
        "  com.tessaro.test.invert 1.0 usable"},
       {"  {}/p/Junk.ofx.bundle\n    binary: {}/p/Junk.ofx.bundle/Contents/Linux-x86-64/Junk.ofx\n"
        "    does not load: cannot load plug-in '{}/p/Junk.ofx.bundle/Contents/Linux-x86-64/Junk.ofx': ",
        "    com.tessaro.test.failload 1.0: not usable: plug-in 'com.tessaro.test.failload' failed to load:"
        " the load action returned kOfxStatFailed (1)\n",
        "problems: 1 missing folder, 1 binary that does not load, 1 plug-in not usable.\n"}},
      // Were bundles searched for bundles, the Invert inside the other platform's would show.
      {"another platform's bundle is ignored, and not searched for bundles",
       {{"win64", "p/Other.ofx.bundle"},
        {"Invert", "p/Other.ofx.bundle/Contents/PlugIns/TessaroTestInvert.ofx.bundle"},
        {"Pair", "p/TessaroTestPair.ofx.bundle"}},
       "p",
       {"searched OFX_PLUGIN_PATH p", "searched standard " + standard + " missing",
        "binary p/TessaroTestPair.ofx.bundle", "  com.tessaro.test.pair.fill 1.0 usable",
        "  com.tessaro.test.pair.swap 2.1 usable"},
       {"Binaries found, in order: 1\n"}},
      {"OFX_PLUGIN_PATH in its order, then the standard folder; missing and repeated folders listed",
       {{"Generator", "q/TessaroTestGenerator.ofx.bundle"},
        {"Invert", "p/TessaroTestInvert.ofx.bundle"},
        {"Pair", standard + "/TessaroTestPair.ofx.bundle"}},
       "q:gone::p:q/",
       {"searched OFX_PLUGIN_PATH q", "searched OFX_PLUGIN_PATH gone missing", "searched OFX_PLUGIN_PATH p",
        "searched OFX_PLUGIN_PATH q repeated", "searched standard " + standard,
        "binary q/TessaroTestGenerator.ofx.bundle", "  com.tessaro.test.generator 1.0 usable",
        "binary p/TessaroTestInvert.ofx.bundle", "  com.tessaro.test.invert 1.0 usable",
        "binary " + standard + "/TessaroTestPair.ofx.bundle", "  com.tessaro.test.pair.fill 1.0 usable",
        "  com.tessaro.test.pair.swap 2.1 usable"},
       {"  2. {}/gone (OFX_PLUGIN_PATH): missing, no such folder\n",
        "  4. {}/q (OFX_PLUGIN_PATH): listed again, searched once as folder 1\n",
        "  5. {}/root/usr/OFX/Plugins (standard folder)\n", "problems: 1 missing folder.\n"}},
      {"without OFX_PLUGIN_PATH only the standard folder",
       {{"Invert", standard + "/TessaroTestInvert.ofx.bundle"}},
       std::nullopt,
       {"searched standard " + standard, "binary " + standard + "/TessaroTestInvert.ofx.bundle",
        "  com.tessaro.test.invert 1.0 usable"},
       {"OFX_PLUGIN_PATH: not set\n", "no problems found.\n"}},
      {"the standard folder named in OFX_PLUGIN_PATH too is searched once",
       {{"Invert", standard + "/TessaroTestInvert.ofx.bundle"}},
       standard,
       {"searched OFX_PLUGIN_PATH " + standard, "searched standard " + standard + " repeated",
        "binary " + standard + "/TessaroTestInvert.ofx.bundle", "  com.tessaro.test.invert 1.0 usable"},
       {"Identifiers found more than once: none\n"}},
      {"a folder inside another listed folder adds no copies",
       {{"Invert", "p/inner/TessaroTestInvert.ofx.bundle"}},
       "p:p/inner",
       {"searched OFX_PLUGIN_PATH p", "searched OFX_PLUGIN_PATH p/inner",
        "searched standard " + standard + " missing", "binary p/inner/TessaroTestInvert.ofx.bundle",
        "  com.tessaro.test.invert 1.0 usable"},
       {"Identifiers found more than once: none\n"}},
      {"nothing found",
       {},
       "p",
       {"searched OFX_PLUGIN_PATH p missing", "searched standard " + standard + " missing"},
       {"Binaries found: none.", "problems: 2 missing folders.\n"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ScanCase& c = cases[i];
    SCOPED_TRACE(c.name);
    // The index names the case's folder, so that no case sees the tree of another.
    const fs::path base = folder / std::to_string(i);
    // Makes root and no more: the standard folder below it appears only when the case places a
    // bundle there.
    fs::create_directories(base / "root");
    // An ASSERT inside place returns from place alone; without the wrapper the scan would go on
    // with half a tree.
    for (const Placed& placed : c.tree) ASSERT_NO_FATAL_FAILURE(place(placed, base));
    // Takes the variable out of the inherited environment, as a value set on the developer's
    // machine would add folders to the search.
    std::vector<std::string> environment{"-u", "OFX_PLUGIN_PATH"};
    if (c.pluginPath) environment = {"OFX_PLUGIN_PATH=" + pluginPathUnder(base, *c.pluginPath)};
    const std::string root = (base / "root").string();

    const test::ToolRun json = test::runTool(folder, {"scan", "--json", "--root", root}, environment);
    ASSERT_FALSE(json.crashed) << json.err;
    // The exit code must be 0 and stderr empty in each case, also with missing folders and
    // binaries that do not load: such problems belong in the document, not in the status.
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.err, "");
    { std::ofstream(folder / "scan.json", std::ios::binary) << json.out; }
    // jq runs through the same helper, its name passed last. The -r option prints bare strings,
    // and the two --arg pairs supply $base and $arch, with which the filter shortens paths and
    // recognises a bundle's own binary.
    const test::ToolRun facts = test::runTool(folder,
                                              {"-r", "--arg", "base", base.string(), "--arg", "arch", kArch,
                                               kFacts, (folder / "scan.json").string()},
                                              {}, "jq");
    // jq fails when the document is not valid JSON or lacks a list the filter walks, and comparing
    // its lines would then mean little.
    ASSERT_EQ(facts.exitCode, 0) << "jq could not read the document: " << facts.err << json.out;
    // The whole list is compared, so a folder or bundle too many fails as well as one missing.
    EXPECT_EQ(lines(facts.out), c.facts) << json.out;

    // A second scan of the same tree in the same environment, so both outputs are judged on the
    // same finds.
    const test::ToolRun text = test::runTool(folder, {"scan", "--root", root}, environment);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Each fragment is searched for from the start of the text, so the order of the fragments in a
    // case proves nothing.
    for (const std::string& fragment : c.listing)
      EXPECT_NE(text.out.find(withFolder(fragment, base.string())), std::string::npos)
          << "no '" << withFolder(fragment, base.string()) << "' in:\n"
          << text.out;
  }
}

}  // namespace
}  // namespace ofxhost
