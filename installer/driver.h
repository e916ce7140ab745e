// The installer's run from command line to exit code.
#pragma once

#include <vector>

#include "installer/wide_text.h"

namespace Tessaro::Installer {

// Exit codes of the program.
constexpr int kExitDone = 0;
constexpr int kExitOpenFailed = 1;
constexpr int kExitIncomplete = 2;
constexpr int kExitInvalid = 3;
constexpr int kExitWriteFailed = 4;
constexpr int kExitTestWriteFailed = 10;

// The elevated step: the installer started again by itself, elevated, to write the OFX
// bundles into the machine-wide folder and nothing else. It shows no box; it answers
// kExitDone, kExitWriteFailed, or kExitAllUsersFolderRefused when even it cannot write there.
constexpr const char16_t* kElevatedStepOption = u"--elevated-step";
constexpr int kExitAllUsersFolderRefused = 20;

// The folder of the last "--test-dir <folder>" pair (the option in any letter case); empty
// when there is none, which means a normal run.
WideString testDirFromArguments(const std::vector<WideString>& arguments);

// True when the arguments hold kElevatedStepOption, in any letter case.
bool isElevatedStep(const std::vector<WideString>& arguments);

// One install: `commandLine` is the command line without the program name. Answers the
// exit code.
int runInstaller(const WideString& commandLine);

}  // namespace Tessaro::Installer
