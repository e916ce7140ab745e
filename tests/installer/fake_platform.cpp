// The stand-in platform layer for native tests of the installer.
#include "fake_platform.h"

namespace Tessaro::Installer {
namespace Testing {

// Answers the installer's platform calls from one shared object in memory instead of asking the
// system. A test first fills in the scripts, such as queued answers and process scans, then runs
// installer code, then reads what was recorded, such as shown messages and opened files. The
// object lives as long as the process, so without a reset a test would inherit the previous one's
// state.
FakePlatform& fakePlatform() {
  static FakePlatform platform;
  return platform;
}

void resetFakePlatform() { fakePlatform() = FakePlatform{}; }

}  // namespace Testing

using Testing::fakePlatform;

// Splits at spaces; a double quote groups words. Enough for the driver's option handling,
// which is what the tests exercise (the real splitting is CommandLineToArgvW).
std::vector<WideString> splitCommandLine(const WideString& commandLine) {
  std::vector<WideString> words;
  WideString word;
  bool inWord = false;
  bool quoted = false;
  for (const char16_t c : commandLine) {
    if (c == u'"') {
      quoted = !quoted;
      // Marks a word as begun even if nothing stands between the quotes, so a "" b gives three
      // words, the middle one empty.
      inWord = true;
    } else if (c == u' ' && !quoted) {
      // After the first space of a run no word is open, so further spaces add no empty words.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  // The last word has no space after it to push it. An unclosed quote also ends here, with its
  // spaces kept.
  if (inWord) words.push_back(word);
  return words;
}

std::filesystem::path ownExecutablePath() { return fakePlatform().executablePath; }

MessageAnswer showMessage(const WideString& text, const WideString& caption, MessageButtons buttons,
                          MessageIcon icon) {
  auto& platform = fakePlatform();
  platform.shown.push_back({text, caption, buttons, icon});
  if (platform.answers.empty()) return MessageAnswer::Other;
  const auto answer = platform.answers.front();
  platform.answers.pop_front();
  return answer;
}

bool isProcessRunning(const WideString& name) {
  auto& platform = fakePlatform();
  ++platform.processQuestions;
  if (platform.processScans.empty()) return false;
  // A copy, because the next line may remove the entry it came from.
  const auto running = platform.processScans.front();
  if (platform.processScans.size() > 1) platform.processScans.pop_front();
  for (const auto& process : running) {
    if (equalsIgnoringAsciiCase(process, name)) return true;
  }
  return false;
}

std::filesystem::path knownFolder(KnownFolder id) {
  auto& platform = fakePlatform();
  ++platform.knownFolderQueries;
  // Without this check an empty root would give relative paths such as "Documents", which point
  // into the current directory.
  if (platform.knownFolderRoot.empty()) return {};
  switch (id) {
    case KnownFolder::LocalAppData:
      return platform.knownFolderRoot / "LocalAppData";
    case KnownFolder::ProgramData:
      return platform.knownFolderRoot / "ProgramData";
    case KnownFolder::Documents:
      return platform.knownFolderRoot / "Documents";
    case KnownFolder::Desktop:
      return platform.knownFolderRoot / "Desktop";
    case KnownFolder::ProgramFilesCommon:
      return platform.knownFolderRoot / "ProgramFilesCommon";
  }
  return {};
}

void openWithShell(const std::filesystem::path& file) { fakePlatform().opened.push_back(file); }

std::optional<std::uint32_t> runElevated(const std::filesystem::path&, const WideString& arguments) {
  auto& platform = fakePlatform();
  platform.elevatedRuns.push_back(arguments);
  // Calling an empty std::function throws, so an unset one is answered here, after the call was
  // recorded.
  if (!platform.elevated) return std::nullopt;
  return platform.elevated(arguments);
}

}  // namespace Tessaro::Installer
