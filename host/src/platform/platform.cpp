// Platform calls: dlopen/dlsym on Linux, LoadLibraryW/GetProcAddress on Windows, and the
// UTF-8 <-> wide conversions. Everything else in the host is portable C++.
#include "platform/platform.h"

#ifdef _WIN32
// windows.h must come first: the other Windows headers build on it.
// clang-format off
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>
#include <psapi.h>
// clang-format on

#include <cwctype>
#else
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ofxhost::platform {

#ifdef _WIN32

namespace {

// Gives the rest of the host one set of calls for libraries, paths, the environment and memory
// figures, with a Windows and a Linux body for most of them. Text crosses this boundary as UTF-8,
// and on Windows it is converted to and from wide characters around each system call. Failures
// come back as an empty, null or zero result, and openLibrary() also gives a reason in words. The
// path conversions and folderIdentity() are shared by both systems, and the Windows code relies on
// pathFromUtf8() to widen names.
std::string utf8FromWide(const wchar_t* text, int length) {
  // The conversion call treats a length of zero as an error, so empty text is answered here.
  if (length == 0) return {};
  // The first call only measures. As the length is passed explicitly, no terminator is counted or
  // written.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string result(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), bytes, nullptr, nullptr);
  return result;
}

std::string systemErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  // With the allocate flag, the system makes the buffer and stores its address through this
  // argument, hence the cast. It must be given back with LocalFree.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = length ? utf8FromWide(buffer, static_cast<int>(length)) : std::string();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  // Code 126 gives "error 126: " and the system's sentence. If the system has no text for a code,
  // the number stands alone.
  return "error " + std::to_string(code) + (text.empty() ? "" : ": " + text);
}

}  // namespace

LibraryHandle openLibrary(const std::filesystem::path& file, std::string& error) {
  // No "cannot find DLL" dialog: a headless test would wait for it forever.
  DWORD previousMode = 0;
  // Changes the mode of this thread only, and the previous mode is put back below.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
  HMODULE module = LoadLibraryW(file.wstring().c_str());
  // Read at once, because restoring the error mode is another system call and could replace the
  // code.
  const DWORD code = module ? 0 : GetLastError();
  SetThreadErrorMode(previousMode, nullptr);
  if (!module) error = systemErrorText(code);
  return reinterpret_cast<LibraryHandle>(module);
}

void* findSymbol(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void closeLibrary(LibraryHandle library) {
  if (library) FreeLibrary(reinterpret_cast<HMODULE>(library));
}

// GetModuleHandleW adds no reference, so the result must not be passed to closeLibrary().
LibraryHandle loadedLibrary(const char* name) {
  return reinterpret_cast<LibraryHandle>(GetModuleHandleW(pathFromUtf8(name).wstring().c_str()));
}

std::filesystem::path libraryFile(LibraryHandle library) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(reinterpret_cast<HMODULE>(library), buffer.data(),
                                            static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A path that doesn't fit is cut and the full buffer size is returned, so only a shorter
    // length proves the path complete. Otherwise the buffer doubles, from 260 to 520 characters
    // and on.
    if (length < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

// Ignores its arguments and parses the process's wide command line instead.
std::vector<std::string> commandLineUtf8(int, char**) {
  std::vector<std::string> result;
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return result;
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < count; ++i)
    result.push_back(utf8FromWide(arguments[i], static_cast<int>(wcslen(arguments[i]))));
  // The strings and the pointer array are one block, so one call frees them all.
  LocalFree(arguments);
  return result;
}

// A null module means the running program. The buffer grows as in libraryFile().
std::filesystem::path executableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size())
      return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
    buffer.resize(buffer.size() * 2);
  }
}

void useBinaryStdout() {
  // Bytes still buffered are written out under the old mode before it changes.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::optional<std::string> environmentVariable(const char* name) {
  const std::wstring wideName = pathFromUtf8(name).wstring();
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0)
    return GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt
                                                    : std::optional<std::string>(std::string());
  std::vector<wchar_t> buffer(size);
  // The first size counts the terminator and this length doesn't: a value of 5 characters gives 6,
  // then 5. A length that reaches the size means the value grew between the two calls.
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  return utf8FromWide(buffer.data(), static_cast<int>(length));
}

std::filesystem::path standardPluginFolder(const std::filesystem::path& root) {
  PWSTR common = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramFilesCommon, 0, nullptr, &common)) && common)
    folder = std::filesystem::path(common) / L"OFX" / L"Plugins";
  // Needed even when the folder lookup failed, and harmless on null.
  CoTaskMemFree(common);
  if (folder.empty() || root.empty()) return folder;
  // Joining an absolute path would discard `root`, so the drive is removed first.
  return root / folder.relative_path();
}

#else

LibraryHandle openLibrary(const std::filesystem::path& file, std::string& error) {
  // RTLD_LOCAL keeps one plug-in's symbols from resolving those of libraries loaded later.
  void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    // dlerror() clears its message when read, so it is called once and the result kept.
    const char* reason = dlerror();
    error = reason ? reason : "unknown reason";
  }
  return library;
}

void* findSymbol(LibraryHandle library, const char* name) { return dlsym(library, name); }

void closeLibrary(LibraryHandle library) {
  if (library) dlclose(library);
}

// The returned handle holds no reference. It stays valid only while whoever loaded the library
// keeps it loaded.
LibraryHandle loadedLibrary(const char* name) {
  // RTLD_NOLOAD takes a reference to a library already there and loads nothing; give it back.
  LibraryHandle library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library;
}

// Takes the path from the dynamic linker's own record of the library.
std::filesystem::path libraryFile(LibraryHandle library) {
  link_map* map = nullptr;
  if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return map->l_name;
}

std::vector<std::string> commandLineUtf8(int argc, char** argv) {
  std::vector<std::string> result;
  for (int i = 1; i < argc; ++i) result.emplace_back(argv[i]);
  return result;
}

std::filesystem::path executableFolder() {
  std::error_code error;
  // The link names the program file itself, whatever the current folder or argv[0]. The error_code
  // overload reports failure without throwing.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

void useBinaryStdout() {}

std::optional<std::string> environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  // Copied, since getenv's memory may change when the environment does.
  return std::string(value);
}

std::filesystem::path standardPluginFolder(const std::filesystem::path& root) {
  const std::filesystem::path folder = "/usr/OFX/Plugins";
  // With root "/mnt/sys" this gives "/mnt/sys/usr/OFX/Plugins". Without relative_path() the
  // absolute folder would replace the root.
  return root.empty() ? folder : root / folder.relative_path();
}

#endif

// The char8_t string tells the path class that the text is UTF-8. From plain char, Windows would
// read it in the current code page.
std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The result is meant for comparing folders. On Windows its case is folded, so it isn't the
// spelling to show to a user.
std::string folderIdentity(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(folder, error);
  // If links can't be resolved, an absolute path still makes relative names comparable.
  if (error) full = std::filesystem::absolute(folder, error);
  full = full.lexically_normal();
  // "/a/b/" has an empty file name and becomes "/a/b". The root "/" has no relative part and is
  // left alone, as it has no parent to fall back to.
  if (!full.has_filename() && full.has_relative_path()) full = full.parent_path();
#ifdef _WIN32
  std::wstring text = full.wstring();
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  full = text;
#endif
  return utf8FromPath(full);
}

#ifdef _WIN32

std::uint64_t residentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

std::uint64_t peakResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.PeakWorkingSetSize
                                                                               : 0;
}

namespace {

// Wine, where the Windows build is tested, leaves PageFaultCount at 0. A program under wine
// is a Linux process whose faults the kernel counts, so there the count comes from the
// Linux getrusage system call, made directly: struct rusage on x86-64 Linux is 18 longs,
// minor faults at index 8 and major faults at 9. (Its files under /proc/self cannot serve:
// wine resolves them in its server's process.) Never called on Windows itself.
std::uint64_t faultsUnderWine() {
  // Looked up once. The export exists in wine's ntdll only.
  static const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!underWine) return 0;
  constexpr long long kGetrusage = 98;
  constexpr long long kRusageSelf = 0;
  // long long, because long has 32 bits on Windows while the kernel writes 64-bit values.
  long long usage[18] = {};
  long long result = -1;
  // The syscall instruction itself overwrites rcx and r11, and the kernel writes `usage` through a
  // pointer, so the compiler must be told of all three.
  asm volatile("syscall"
               : "=a"(result)
               : "a"(kGetrusage), "D"(kRusageSelf), "S"(usage)
               : "rcx", "r11", "memory");
  return result == 0 ? static_cast<std::uint64_t>(usage[8] + usage[9]) : 0;
}

}  // namespace

std::uint64_t pageFaults() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  const std::uint64_t windowsCount =
      GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) ? counters.PageFaultCount : 0;
  // A count of zero, whether reported or due to a failed call, leads to the wine path, which again
  // gives 0 on real Windows.
  return windowsCount > 0 ? windowsCount : faultsUnderWine();
}

#else

std::uint64_t residentBytes() {
  // statm: total and resident pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long total = 0;
  unsigned long long resident = 0;
  const bool read = std::fscanf(statm, "%llu %llu", &total, &resident) == 2;
  std::fclose(statm);
  const long page = sysconf(_SC_PAGESIZE);
  // The file counts pages: 2500 resident pages of 4096 bytes are 10240000 bytes.
  return read && page > 0 ? resident * static_cast<unsigned long long>(page) : 0;
}

std::uint64_t peakResidentBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

std::uint64_t pageFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  // Minor faults are served without disk access and major ones need it. Both count.
  return static_cast<std::uint64_t>(usage.ru_minflt) + static_cast<std::uint64_t>(usage.ru_majflt);
}

#endif

}  // namespace ofxhost::platform
