// The application manifest of a program: its text as the file holds it, and what the loader
// makes of it.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "resource_report.h"

namespace {

constexpr const wchar_t* kSettings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr const wchar_t* kSettings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

std::string runLevel(ACTCTX_REQUESTED_RUN_LEVEL level) {
  switch (level) {
    case ACTCTX_RUN_LEVEL_AS_INVOKER:
      return "asInvoker";
    case ACTCTX_RUN_LEVEL_HIGHEST_AVAILABLE:
      return "highestAvailable";
    case ACTCTX_RUN_LEVEL_REQUIRE_ADMIN:
      return "requireAdministrator";
    default:
      return "unspecified";
  }
}

// A setting of <windowsSettings> in the given namespace, or "absent".
std::wstring setting(HANDLE context, const wchar_t* space, const wchar_t* name) {
  wchar_t value[256] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, context, space, name, value, 256, &written)) return L"absent";
  return value;
}

// The assembly that supplies comctl32.dll in the active context, as "<name> <major>.<minor>",
// or "the system's own" when no assembly redirects it (the old, unthemed controls).
std::wstring commonControls(HANDLE context) {
  ACTCTX_SECTION_KEYED_DATA found{};
  found.cbSize = sizeof(found);
  if (!FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                &found))
    return L"the system's own";
  DWORD index = found.ulAssemblyRosterIndex;
  SIZE_T needed = 0;
  QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &needed);
  std::vector<unsigned char> buffer(needed);
  if (needed == 0 || !QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                                   buffer.data(), buffer.size(), &needed))
    return L"an assembly that cannot be queried";
  const auto& assembly =
      *reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
  // The encoded identity is the assembly's name, then its attributes after commas:
  // Name,processorArchitecture="amd64",...,version="6.0.x.y". The build numbers differ
  // between systems, so only the major and minor version are kept.
  const std::wstring identity = assembly.lpAssemblyEncodedAssemblyIdentity;
  const std::wstring name = identity.substr(0, identity.find(L','));
  constexpr std::wstring_view versionKey = L"version=\"";
  const size_t at = identity.find(versionKey);
  if (at == std::wstring::npos) return name + L" of no version";
  std::wstring version = identity.substr(at + versionKey.size());
  version = version.substr(0, version.find(L'"'));
  const size_t minorEnd = version.find(L'.', version.find(L'.') + 1);
  return name + L" " + version.substr(0, minorEnd);
}

}  // namespace

bool printManifestText(const wchar_t* file) {
  HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    std::fprintf(stderr, "resource_reader: cannot open the file's resources (error %lu)\n", GetLastError());
    return false;
  }
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const void* text = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (text == nullptr) {
    std::fprintf(stderr, "resource_reader: no manifest with id 1\n");
    FreeLibrary(module);
    return false;
  }
  std::fwrite(text, 1, SizeofResource(module, found), stdout);
  FreeLibrary(module);
  return true;
}

bool printActivationContext(const wchar_t* file) {
  ACTCTXW request{};
  request.cbSize = sizeof(request);
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = file;
  request.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest a process starts with
  HANDLE context = CreateActCtxW(&request);
  if (context == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "resource_reader: the loader refuses the manifest (error %lu)\n", GetLastError());
    return false;
  }
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
  if (QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof(level),
                   nullptr)) {
    printLine("run level", runLevel(level.RunLevel));
    printLine("ui access", std::string(level.UiAccess != 0 ? "yes" : "no"));
  } else {
    printLine("run level", std::string("cannot be queried"));
  }
  printLine("dpiAwareness", setting(context, kSettings2016, L"dpiAwareness"));
  printLine("dpiAware", setting(context, kSettings2005, L"dpiAware"));
  ULONG_PTR cookie = 0;
  if (ActivateActCtx(context, &cookie)) {
    printLine("comctl32.dll", commonControls(context));
    DeactivateActCtx(0, cookie);
  }
  ReleaseActCtx(context);
  return true;
}
