// Resolving the destination folders of one run.
#include "installer/install_folders.h"

#include "installer/platform.h"

namespace Tessaro::Installer {

// An empty base stays empty. Appending to it would give a relative path such as "OFX/Plugins",
// which would resolve against the current directory.
std::filesystem::path joinUnder(const std::filesystem::path& base,
                                std::initializer_list<const char16_t*> words) {
  if (base.empty()) return {};
  std::filesystem::path joined = base;
  for (const char16_t* word : words) joined /= pathFromWide(word);
  return joined;
}

// Only the five root folders depend on the mode: system folders when testDir is empty, otherwise
// named subfolders of testDir. Everything after that is built the same way from these roots, so a
// test run gets the same layout. A root that comes back empty leaves the folders built on it empty
// too.
InstallFolders resolveFolders(const WideString& testDir, const std::filesystem::path& installerFile) {
  std::filesystem::path localAppData;
  std::filesystem::path programData;
  std::filesystem::path documents;
  std::filesystem::path desktop;
  std::filesystem::path programFilesCommon;
  if (testDir.empty()) {
    localAppData = knownFolder(KnownFolder::LocalAppData);
    programData = knownFolder(KnownFolder::ProgramData);
    documents = knownFolder(KnownFolder::Documents);
    desktop = knownFolder(KnownFolder::Desktop);
    programFilesCommon = knownFolder(KnownFolder::ProgramFilesCommon);
  } else {
    const auto root = pathFromWide(testDir);
    localAppData = joinUnder(root, {u"LocalAppData"});
    programData = joinUnder(root, {u"ProgramData"});
    documents = joinUnder(root, {u"Documents"});
    desktop = joinUnder(root, {u"Desktop"});
    programFilesCommon = joinUnder(root, {u"CommonProgramFiles"});
  }
  InstallFolders folders;
  // The folder OFX hosts on Windows search by themselves, after OFX_PLUGIN_PATH.
  folders.ofxPluginsForAllUsers = joinUnder(programFilesCommon, {u"OFX", u"Plugins"});
  folders.ofxPluginsForUser = joinUnder(localAppData, {u"Programs", u"Common", u"OFX", u"Plugins"});
  // The machine-wide folder is the starting choice; the per-user one is only filled in here, not
  // selected.
  folders.ofxPlugins = folders.ofxPluginsForAllUsers;
  folders.vst3Plugins = joinUnder(localAppData, {u"Programs", u"Common", u"VST3"});
  folders.brandDocuments = joinUnder(documents, {u"Tessaro"});
  folders.appFolder = joinUnder(desktop, {u"Tessaro VeyraVox"});
  folders.lutFolder = joinUnder(
      programData, {u"Blackmagic Design", u"DaVinci Resolve", u"Support", u"LUT", u"Tessaro VeyraGrade"});
  // Taken from the executable's own path, so it lies outside the test root even in a test run,
  // unless the installer itself was put there.
  folders.installerFolder = installerFile.parent_path();
  return folders;
}

}  // namespace Tessaro::Installer
