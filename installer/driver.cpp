// The driver: command line, package, welcome, host-running guard, install, outcome. Every
// failure is a return value; nothing here throws on purpose.
#include "installer/driver.h"

#include <algorithm>

#include "installer/install_steps.h"
#include "installer/messages.h"
#include "installer/package_reader.h"
#include "installer/platform.h"
#include "installer/write_probe.h"

namespace Tessaro::Installer {
namespace {

constexpr const char16_t* kTestDirOption = u"--test-dir";
constexpr const char16_t* kHostProcessName = u"Resolve.exe";

int exitCodeOf(PackageError error) {
  switch (error) {
    case PackageError::OpenFailed:
      return kExitOpenFailed;
    case PackageError::Incomplete:
      return kExitIncomplete;
    case PackageError::Invalid:
      return kExitInvalid;
    case PackageError::None:
      break;
  }
  return kExitDone;
}

int reportPackageError(PackageError error, bool testMode) {
  if (!testMode) {
    showMessage(packageErrorText(error), kPackageErrorCaption, MessageButtons::Ok, MessageIcon::Error);
  }
  return exitCodeOf(error);
}

// Asks until the host is closed; false when the user gives up.
bool waitForHostToClose(const WideString& caption) {
  while (isProcessRunning(kHostProcessName)) {
    if (showMessage(kHostRunningText, caption, MessageButtons::RetryCancel, MessageIcon::Warning) !=
        MessageAnswer::Retry) {
      return false;
    }
  }
  return true;
}

// The elevated step: only the OFX bundles, only into the machine-wide folder, no box.
int placeForAllUsers(PackageReader& reader, const std::vector<PackageEntry>& entries,
                     InstallFolders folders) {
  if (!folderAcceptsWrites(folders.ofxPluginsForAllUsers)) return kExitAllUsersFolderRefused;
  folders.ofxPlugins = folders.ofxPluginsForAllUsers;
  InstallTally tally;
  placeEntries(reader, entries, folders, tally, EntrySelection::OfxBundlesOnly);
  return tally.failures > 0 ? kExitWriteFailed : kExitDone;
}

}  // namespace

bool isElevatedStep(const std::vector<WideString>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](const WideString& argument) {
    return equalsIgnoringAsciiCase(argument, kElevatedStepOption);
  });
}

WideString testDirFromArguments(const std::vector<WideString>& arguments) {
  WideString testDir;
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (equalsIgnoringAsciiCase(arguments[i], kTestDirOption)) testDir = arguments[i + 1];
  }
  return testDir;
}

int runInstaller(const WideString& commandLine) {
  const auto arguments = commandLine.empty() ? std::vector<WideString>{} : splitCommandLine(commandLine);
  const WideString testDir = testDirFromArguments(arguments);
  const bool testMode = !testDir.empty();
  // The elevated step shows nothing: the run that started it speaks to the person.
  const bool elevatedStep = isElevatedStep(arguments);

  const auto installerFile = ownExecutablePath();
  PackageReader reader;
  if (const auto error = openPackage(reader, installerFile); error != PackageError::None) {
    return reportPackageError(error, testMode || elevatedStep);
  }
  Manifest manifest;
  std::vector<PackageEntry> entries;
  if (const auto error = readTable(reader, manifest, entries); error != PackageError::None) {
    return reportPackageError(error, testMode || elevatedStep);
  }
  if (elevatedStep) return placeForAllUsers(reader, entries, resolveFolders(testDir, installerFile));
  const WideString caption = installerCaption(manifest);

  if (!testMode) {
    if (showMessage(welcomeText(manifest), caption, MessageButtons::OkCancel, MessageIcon::Information) !=
        MessageAnswer::Ok) {
      return kExitDone;
    }
    if (manifest.checkResolve && !waitForHostToClose(caption)) return kExitDone;
  }

  InstallFolders folders = resolveFolders(testDir, installerFile);
  InstallTally tally;
  // Test mode never asks for elevation: it has no prompt of any kind.
  const auto ofx =
      prepareOfxFolder(folders, entries, testMode ? std::filesystem::path{} : installerFile, tally);
  prepareLutFolder(folders, entries, manifest, tally);
  placeEntries(reader, entries, folders, tally,
               ofx == OfxPlacement::ElevatedStep ? EntrySelection::AllButOfxBundles : EntrySelection::All);
  if (tally.externalLutsFound) importExternalLuts(folders, tally);
  // A failed run keeps the other copy: it may be the only complete one.
  if (tally.failures == 0) removeOtherOfxCopies(folders, entries, tally);

  if (testMode) return tally.failures > 0 ? kExitTestWriteFailed : kExitDone;
  if (tally.failures > 0) {
    showMessage(kWriteFailureText, caption, MessageButtons::Ok, MessageIcon::Error);
    return kExitWriteFailed;
  }
  const WideString summary = summaryText(manifest, tally);
  if (tally.manualPath.empty()) {
    showMessage(summary, caption, MessageButtons::Ok, MessageIcon::Information);
    return kExitDone;
  }
  if (showMessage(summary, caption, MessageButtons::YesNo, MessageIcon::Information) == MessageAnswer::Yes) {
    openWithShell(tally.manualPath);
  }
  return kExitDone;
}

}  // namespace Tessaro::Installer
