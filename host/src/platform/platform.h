// The only platform-specific calls of the host: loading a plug-in binary, moving between
// UTF-8 text and the platform's paths and command line, and the process's memory figures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ofxhost::platform {

// The architecture folder of a bundle that holds binaries for this build.
#ifdef _WIN32
inline constexpr const char* kBundleArchitecture = "Win64";
#else
inline constexpr const char* kBundleArchitecture = "Linux-x86-64";
#endif

// What separates the folders of OFX_PLUGIN_PATH.
#ifdef _WIN32
inline constexpr char kSearchPathSeparator = ';';
#else
inline constexpr char kSearchPathSeparator = ':';
#endif

// A loaded shared library; nullptr when loading failed.
using LibraryHandle = void*;

// Loads a library (dlopen with RTLD_LAZY | RTLD_LOCAL, or LoadLibraryW). On failure
// returns nullptr and puts the system's reason into `error`.
LibraryHandle openLibrary(const std::filesystem::path& file, std::string& error);

// The address of an exported symbol, or nullptr.
void* findSymbol(LibraryHandle library, const char* name);

void closeLibrary(LibraryHandle library);

// The library the process has loaded under `name` (a file name, or on Linux a soname), found
// without loading it or keeping a reference; nullptr when none is loaded.
LibraryHandle loadedLibrary(const char* name);

// The file a loaded library came from; empty when the system cannot say.
std::filesystem::path libraryFile(LibraryHandle library);

std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

// An environment variable as UTF-8 (read wide on Windows); nullopt when it is not set.
std::optional<std::string> environmentVariable(const char* name);

// The standard folder of OFX plug-ins: on Windows the common program files folder (the
// known folder ProgramFilesCommon) + \OFX\Plugins, elsewhere /usr/OFX/Plugins. With a
// `root`, that folder as a host of a system mounted at `root` sees it (on Windows without
// its drive). Empty when the system cannot say where its common program files are.
std::filesystem::path standardPluginFolder(const std::filesystem::path& root);

// Text that is the same for every name of one folder: absolute, symbolic links resolved as
// far as the folder exists, no trailing separator, and case folded where the file system
// ignores case (Windows).
std::string folderIdentity(const std::filesystem::path& folder);

// The program's arguments (without the program name) as UTF-8. On Windows they are
// taken from the wide command line, so non-ASCII paths survive any code page.
std::vector<std::string> commandLineUtf8(int argc, char** argv);

// The folder of the running program; empty if the system cannot say.
std::filesystem::path executableFolder();

// Makes stdout write bytes unchanged (no newline translation on Windows).
void useBinaryStdout();

// The process's resident memory now and at its peak so far, in bytes (Linux: resident set;
// Windows: working set); 0 if the system cannot say.
std::uint64_t residentBytes();
std::uint64_t peakResidentBytes();

// The page faults the process has taken so far (Linux: minor and major faults of getrusage;
// Windows: the process's PageFaultCount); 0 if the system cannot say.
std::uint64_t pageFaults();

}  // namespace ofxhost::platform
