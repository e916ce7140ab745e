// Every text the installer shows: captions, the welcome, the host-running prompt, the
// package and write failures, and the summary built from the run's tally.
#pragma once

#include "installer/install_folders.h"
#include "installer/manifest.h"
#include "installer/package_reader.h"
#include "installer/wide_text.h"

namespace Tessaro::Installer {

constexpr const char16_t* kPackageErrorCaption = u"Tessaro Installer";
constexpr const char16_t* kHostRunningText =
    u"DaVinci Resolve is currently open.\n\nPlease close DaVinci Resolve so your plugins can install cleanly "
    u"without locked files, then click Retry.";
constexpr const char16_t* kWriteFailureText =
    u"Some files could not be written (they may be in use by another app).\nPlease close DaVinci Resolve and "
    u"run "
    u"the installer again.";
constexpr const char16_t* kManualQuestion = u"Would you like to open the Tessaro User Manual now?";

// The message box text of a package that cannot be used; empty for None.
WideString packageErrorText(PackageError error);

// toWide(title) followed by " — Installer": the caption of every box after the package is read.
WideString installerCaption(const Manifest& manifest);

WideString welcomeText(const Manifest& manifest);

// The summary of a run without failures, ending in the manual question when a manual was
// installed.
WideString summaryText(const Manifest& manifest, const InstallTally& tally);

}  // namespace Tessaro::Installer
