// The texts of the installer's message boxes.
#include "installer/messages.h"

#include <algorithm>

#include "installer/platform.h"

namespace Tessaro::Installer {
namespace {

// Joins fixed UTF-16 texts with manifest fields widened through toWide and, for the summary, with
// counts, flags and folders from the run's tally. Nothing here shows a box or changes the tally.
// The summary therefore depends on the install steps having finished: the folder choice, the LUT
// import and the removal of other copies each set fields that select its lines.
WideString decimal(std::int32_t value) {
  const std::string digits = std::to_string(value);
  // The digits are ASCII, so widening them one char at a time gives the right UTF-16 text.
  return WideString(digits.begin(), digits.end());
}

// A folder as Explorer's address bar shows it, with backslashes.
WideString shownPath(const std::filesystem::path& folder) {
  WideString text = folder.u16string();
  std::replace(text.begin(), text.end(), u'/', u'\\');
  return text;
}

}  // namespace

WideString packageErrorText(PackageError error) {
  switch (error) {
    case PackageError::OpenFailed:
      return u"Could not open installer package.";
    case PackageError::Incomplete:
      return u"Installer package is incomplete.";
    case PackageError::Invalid:
      return u"Invalid or corrupted Tessaro installer payload.";
    case PackageError::None:
      break;
  }
  // Reached for None and for a value outside the enumeration.
  return {};
}

WideString installerCaption(const Manifest& manifest) { return toWide(manifest.title) + u" — Installer"; }

WideString welcomeText(const Manifest& manifest) {
  return u"Welcome to Tessaro!\n\nReady to install:\n  • " + toWide(manifest.title) + u"\n  • " +
         toWide(manifest.summary) +
         u"\n\nEverything installs automatically in 1 click — no manual folder copying needed.\n\nClick OK "
         u"to "
         u"install now.";
}

// Opens with success without looking at tally.failures, so the caller must rule out failures
// first. A kind with a count of zero gets no installed line.
WideString summaryText(const Manifest& manifest, const InstallTally& tally) {
  WideString text = u"SUCCESS! " + toWide(manifest.title) + u" is installed.\n\n";
  if (tally.ofxBinaries >= 1 && tally.ofxForUserOnly) {
    text += u"  ✓ OpenFX Plugins installed for your Windows user only: " + decimal(tally.ofxBinaries) +
            u"\n      in " + shownPath(tally.ofxFolder) + u"\n";
  } else if (tally.ofxBinaries >= 1) {
    text += u"  ✓ OpenFX Plugins installed: " + decimal(tally.ofxBinaries) + u"\n";
  }
  if (tally.vst3Binaries >= 1) text += u"  ✓ VeyraVox VST3 Audio Plugin installed\n";
  if (tally.appFiles >= 1) text += u"  ✓ VeyraVox Standalone App saved to Desktop\\Tessaro VeyraVox\\\n";
  // With 12 files and no fallback the first line is chosen; with 12 and the fallback, the
  // Documents line. With none, the hint appears only if the manifest names a pack that was not
  // found, so a pack that was found but yielded no .cube file adds no line.
  if (tally.lutFiles >= 1 && !tally.lutFallback) {
    text +=
        u"  ✓ " + decimal(tally.lutFiles) + u" Cinema .cube LUTs installed directly into DaVinci Resolve!\n";
  } else if (tally.lutFiles >= 1) {
    text += u"  ✓ " + decimal(tally.lutFiles) +
            u" Cinema .cube LUTs saved to Documents\\Tessaro\\VeyraGrade_Cinema_LUTs\\\n";
  } else if (tally.lutFiles == 0 && !manifest.externalLuts.empty() && !tally.externalLutsFound) {
    text +=
        u"  • Bonus: Your 209 .cube LUTs are in '3 - Mac & Extra Files\\VeyraGrade_Cinema_LUT_Pack' (extract "
        u"the "
        u"ZIP to auto-install them too).\n";
  }
  // removeOtherOfxCopies sets this folder only when a bundle is still there after cleaning.
  if (!tally.otherOfxCopyFolder.empty()) {
    text += u"  • Note: another copy of the effects stays in " + shownPath(tally.otherOfxCopyFolder) +
            u", which this run may not remove. DaVinci Resolve may load that copy instead.\n";
  }
  if (tally.ofxForUserOnly) {
    // The per-user folder is one no host searches by itself: no promise, but the way there.
    text +=
        u"\nNEXT STEP:\n  DaVinci Resolve does not look in that folder by itself. To make it find the "
        u"effects, either:\n  • run this installer again and allow it to make changes when Windows "
        u"asks, so it installs them for all users, or\n  • set the environment variable OFX_PLUGIN_PATH "
        u"to that folder, then restart DaVinci Resolve.\n  The manual explains both under \"When the "
        u"effects do not appear\". Then go to: " +
        toWide(manifest.hint) + u"\n\n";
  } else {
    text += u"\nNEXT STEP:\n  1. Open DaVinci Resolve\n  2. Go to: " + toWide(manifest.hint) + u"\n\n";
  }
  // Must stay last, so that the box ends with the question its buttons answer.
  if (!tally.manualPath.empty()) text += kManualQuestion;
  return text;
}

}  // namespace Tessaro::Installer
