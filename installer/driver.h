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

// The folder of the last "--test-dir <folder>" pair (the option in any letter case); empty
// when there is none, which means a normal run.
WideString testDirFromArguments(const std::vector<WideString>& arguments);

// One install: `commandLine` is the command line without the program name. Answers the
// exit code.
int runInstaller(const WideString& commandLine);

}  // namespace Tessaro::Installer
