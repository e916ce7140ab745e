// Tests of the texts the installer shows: caption, welcome and every summary fragment.
#include "installer/messages.h"

#include <gtest/gtest.h>

namespace Tessaro::Installer {
namespace {

// Compares the installer's texts with complete expected strings, so even a lost space or line
// break fails. Manifests and tallies are filled in by hand and no install runs. A summary is built
// from a success line, lines chosen by the tally, a next-step block, the manifest's hint and, when
// a manual path is set, a question about opening it.
const WideString kNextStep = u"\nNEXT STEP:\n  1. Open DaVinci Resolve\n  2. Go to: ";
// Takes the place of the block above when the effects went to a per-user folder. "That folder"
// refers back to the path printed under the plugin count, so the two must appear together.
const WideString kNextStepForUserOnly =
    u"\nNEXT STEP:\n  DaVinci Resolve does not look in that folder by itself. To make it find the effects, "
    u"either:\n  • run this installer again and allow it to make changes when Windows asks, so it installs "
    u"them for all users, or\n  • set the environment variable OFX_PLUGIN_PATH to that folder, then restart "
    u"DaVinci Resolve.\n  The manual explains both under \"When the effects do not appear\". Then go to: ";

// Leaves the summary and the host check at their defaults; the package summary matters only to the
// welcome text.
Manifest manifestWith(std::string title, std::string hint, std::string externalLuts = "") {
  Manifest manifest;
  manifest.title = std::move(title);
  manifest.hint = std::move(hint);
  manifest.externalLuts = std::move(externalLuts);
  return manifest;
}

TEST(InstallerCaption, IsTheTitleWithTheInstallerSuffix) {
  EXPECT_EQ(installerCaption(Manifest{}), u"Tessaro Cinema Suite — Installer");
  // An empty title is not replaced by the default, so the caption begins with the space before the
  // dash.
  EXPECT_EQ(installerCaption(manifestWith("", "")), u" — Installer");
  // The byte FF never occurs in valid UTF-8. The parser keeps such bytes, so the conversion for
  // display has to replace them, here with U+FFFD.
  EXPECT_EQ(installerCaption(manifestWith("Bad \xFF", "")), u"Bad \uFFFD — Installer");
}

TEST(WelcomeText, NamesTitleAndSummary) {
  Manifest manifest = manifestWith("T", "");
  manifest.summary.assign(1, 'S');  // not = "S": g++ 12 warns falsely (-Wrestrict) on that at -O3
  EXPECT_EQ(
      welcomeText(manifest),
      u"Welcome to Tessaro!\n\nReady to install:\n  • T\n  • S\n\nEverything installs automatically in 1 "
      u"click — no manual folder copying needed.\n\nClick OK to install now.");
}

TEST(PackageErrorText, HasOneMessagePerError) {
  EXPECT_EQ(packageErrorText(PackageError::OpenFailed), u"Could not open installer package.");
  EXPECT_EQ(packageErrorText(PackageError::Incomplete), u"Installer package is incomplete.");
  EXPECT_EQ(packageErrorText(PackageError::Invalid), u"Invalid or corrupted Tessaro installer payload.");
}

TEST(SummaryText, ComposesTheFragmentsOfTheRun) {
  // Only the OpenFX count is set, so one installed line is expected; the manual path adds the
  // closing question.
  InstallTally shipped;
  shipped.ofxBinaries = 2;
  shipped.manualPath = "manual.html";
  // The VST3 and app lines carry no number, so their counts of 1 and 3 only make the lines appear.
  // The manual path stays empty, and the text ends after the hint.
  InstallTally everything;
  everything.ofxBinaries = 12;
  everything.vst3Binaries = 1;
  everything.appFiles = 3;
  everything.lutFiles = 209;
  InstallTally fallback;
  fallback.lutFiles = 1;
  // Changes only where the LUT line says the files went; the count is printed either way.
  fallback.lutFallback = true;
  InstallTally perUser;
  perUser.ofxBinaries = 2;
  perUser.ofxForUserOnly = true;
  // Written with forward slashes on purpose: the expected text shows the same folder with
  // backslashes.
  perUser.ofxFolder = "C:/Users/Ann/AppData/Local/Programs/Common/OFX/Plugins";
  perUser.manualPath = "manual.html";
  InstallTally otherCopyStays;
  otherCopyStays.ofxBinaries = 2;
  otherCopyStays.ofxForUserOnly = true;
  otherCopyStays.ofxFolder = "C:\\Users\\Ann\\OFX";
  // A folder here is what brings in the note about a second copy.
  otherCopyStays.otherOfxCopyFolder = "C:\\Program Files\\Common Files\\OFX\\Plugins";
  // Used with two manifests. One names a pack and gets the bonus line, the other names none and
  // gets no LUT line, so the difference comes from the manifest alone.
  InstallTally packNotFound;
  InstallTally packFoundButEmpty;
  // Found but with a LUT count of zero: neither the count line nor the bonus line may appear.
  packFoundButEmpty.externalLutsFound = true;

  struct Case {
    const char* name;
    Manifest manifest;
    InstallTally tally;
    WideString expected;
  };
  // Line breaks add up across fragments. The success line ends with two, each installed line ends
  // with one, and the next-step block starts with one, so a run with no installed lines has three
  // in a row. Two more follow the hint, even when it is empty and no question comes after it.
  const std::vector<Case> cases = {
      {"the shipped package",
       manifestWith("Tessaro — Free Starter Pack",
                    "Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / VeyraBars"),
       shipped,
       u"SUCCESS! Tessaro — Free Starter Pack is installed.\n\n  ✓ OpenFX Plugins installed: 2\n" +
           kNextStep +
           u"Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / VeyraBars\n\nWould you like to open "
           u"the "
           u"Tessaro User Manual now?"},
      {"per user only: where they are and what makes the host find them, no promise", manifestWith("T", "H"),
       perUser,
       u"SUCCESS! T is installed.\n\n  ✓ OpenFX Plugins installed for your Windows user only: 2\n      in "
       u"C:\\Users\\Ann\\AppData\\Local\\Programs\\Common\\OFX\\Plugins\n" +
           kNextStepForUserOnly + u"H\n\nWould you like to open the Tessaro User Manual now?"},
      {"a copy the run may not remove is named", manifestWith("T", "H"), otherCopyStays,
       u"SUCCESS! T is installed.\n\n  ✓ OpenFX Plugins installed for your Windows user only: 2\n      in "
       u"C:\\Users\\Ann\\OFX\n  • Note: another copy of the effects stays in C:\\Program Files\\Common "
       u"Files\\OFX\\Plugins, which this run may not remove. DaVinci Resolve may load that copy instead.\n" +
           kNextStepForUserOnly + u"H\n\n"},
      {"every counter, LUTs in the host's folder (5a)", manifestWith("T", "H"), everything,
       u"SUCCESS! T is installed.\n\n  ✓ OpenFX Plugins installed: 12\n  ✓ VeyraVox VST3 Audio Plugin "
       u"installed\n"
       u"  ✓ VeyraVox Standalone App saved to Desktop\\Tessaro VeyraVox\\\n  ✓ 209 Cinema .cube LUTs "
       u"installed "
       u"directly into DaVinci Resolve!\n" +
           kNextStep + u"H\n\n"},
      {"LUTs in the fallback folder (5b)", manifestWith("T", "H"), fallback,
       u"SUCCESS! T is installed.\n\n  ✓ 1 Cinema .cube LUTs saved to "
       u"Documents\\Tessaro\\VeyraGrade_Cinema_LUTs\\\n" +
           kNextStep + u"H\n\n"},
      {"LUT pack named but not found (5c)", manifestWith("T", "H", "Pack"), packNotFound,
       u"SUCCESS! T is installed.\n\n  • Bonus: Your 209 .cube LUTs are in '3 - Mac & Extra Files\\"
       u"VeyraGrade_Cinema_LUT_Pack' (extract the ZIP to auto-install them too).\n" +
           kNextStep + u"H\n\n"},
      {"LUT pack found but holding no .cube file: no LUT line", manifestWith("T", "H", "Pack"),
       packFoundButEmpty, u"SUCCESS! T is installed.\n\n" + kNextStep + u"H\n\n"},
      {"no LUT pack named: no LUT line", manifestWith("T", "H"), packNotFound,
       u"SUCCESS! T is installed.\n\n" + kNextStep + u"H\n\n"},
      {"empty title and empty hint", manifestWith("", ""), InstallTally{},
       u"SUCCESS!  is installed.\n\n" + kNextStep + u"\n\n"},
  };
  for (const auto& c : cases) {
    // Names the failing row, since the long texts differ only in places.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(summaryText(c.manifest, c.tally), c.expected);
  }
}

}  // namespace
}  // namespace Tessaro::Installer
