// dlopen and LoadLibraryW, the only platform code of the OpenCL loader.
#include "system_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace opencl::system {

#ifdef _WIN32

namespace {

std::string lastError(const char* what) {
  return std::string(what) + " failed with Windows error " + std::to_string(GetLastError());
}

}  // namespace

void* openOpenCL(std::string& problem) {
  // LoadLibraryW answers a module the process has already loaded before it searches.
  HMODULE module = LoadLibraryW(L"OpenCL.dll");
  if (!module) problem = lastError("LoadLibrary(OpenCL.dll)");
  return module;
}

void* openPath(const std::string& path, std::string& problem) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length <= 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), wide.data(), length) != length) {
    problem = "'" + path + "' is not UTF-8";
    return nullptr;
  }
  HMODULE module = LoadLibraryW(wide.c_str());
  if (!module) problem = lastError(("LoadLibrary(" + path + ")").c_str());
  return module;
}

Function findFunction(void* library, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

#else

#if defined(__GLIBC__) && defined(__x86_64__)
// Plug-in modules are linked for glibc 2.28 (cmake/OfxBundle.cmake), where these calls live in
// libdl.so.2 at version GLIBC_2.2.5. glibc 2.34 moved them into libc under a new version and
// still exports the old one, so binding to the old version keeps a module that carries this file
// within its baseline; opencl/CMakeLists.txt makes such a module need libdl.so.2 by name.
__asm__(".symver dlopen,dlopen@GLIBC_2.2.5");
__asm__(".symver dlsym,dlsym@GLIBC_2.2.5");
__asm__(".symver dlclose,dlclose@GLIBC_2.2.5");
__asm__(".symver dlerror,dlerror@GLIBC_2.2.5");
#endif

namespace {

constexpr const char* kOpenCLName = "libOpenCL.so.1";

std::string lastError() {
  const char* text = dlerror();
  return text ? text : "unknown dlopen error";
}

// The ICD loader keeps the drivers it loads, and what it allocated for them, for the life of
// the process; unloading it would only strand that memory (which the leak checker then
// reports). So once loaded it stays, whoever gives their reference back.
constexpr int kOpenMode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

}  // namespace

void* openOpenCL(std::string& problem) {
  // RTLD_NOLOAD answers the copy already loaded (an effect's host's) without searching.
  if (void* loaded = dlopen(kOpenCLName, kOpenMode | RTLD_NOLOAD)) return loaded;
  void* library = dlopen(kOpenCLName, kOpenMode);
  if (!library) problem = lastError();
  return library;
}

void* openPath(const std::string& path, std::string& problem) {
  void* library = dlopen(path.c_str(), kOpenMode);
  if (!library) problem = lastError();
  return library;
}

Function findFunction(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

void close(void* library) { dlclose(library); }

#endif

}  // namespace opencl::system
