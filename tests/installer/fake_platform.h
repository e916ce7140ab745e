// The test stand-in for the installer's user-facing platform calls: scripted message-box
// answers, known folders under a test root, a scripted process list, a recorded shell call.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "installer/platform.h"

namespace Tessaro::Installer::Testing {

struct ShownMessage {
  WideString text;
  WideString caption;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::Information;
};

struct FakePlatform {
  std::filesystem::path executablePath;
  std::filesystem::path knownFolderRoot;  // known folders are <root>/<LocalAppData|...>
  std::deque<MessageAnswer> answers;      // answered in order; Other once they run out
  std::vector<ShownMessage> shown;
  // One entry per isProcessRunning question: the names running at that scan. The last
  // entry stays in force once the list is used up.
  std::deque<std::vector<WideString>> processScans;
  int processQuestions = 0;
  int knownFolderQueries = 0;
  std::vector<std::filesystem::path> opened;
  // What runElevated does, standing in for the consent prompt and the elevated process:
  // its exit code, or nothing for a declined prompt. Unset: the prompt is declined.
  std::function<std::optional<std::uint32_t>(const WideString& arguments)> elevated;
  std::vector<WideString> elevatedRuns;  // the arguments of every runElevated call
};

// The state the stand-in reads and records; reset by every test fixture.
FakePlatform& fakePlatform();
void resetFakePlatform();

}  // namespace Tessaro::Installer::Testing
