// The Windows platform layer: message boxes, command line, known folders, the process
// snapshot, the shell, the module file name, UTF-8 conversion and reparse points.
#include <windows.h>
// Must follow windows.h.
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <climits>
#include <cstdint>
#include <string>

#include "installer/platform.h"

namespace Tessaro::Installer {
namespace {

constexpr DWORD kModuleNameCapacity = 1040;

// The known folder ids, written out so that the program needs no GUID library.
constexpr GUID kLocalAppDataId = {
    0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};
constexpr GUID kProgramDataId = {
    0x62AB5D82, 0xFDC1, 0x4DC3, {0xA9, 0xDD, 0x07, 0x0D, 0x1D, 0x49, 0x5D, 0x97}};
constexpr GUID kDocumentsId = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};
constexpr GUID kDesktopId = {0xB4BFCC3A, 0xDB2C, 0x424C, {0xB0, 0x29, 0x7F, 0xE9, 0x9A, 0x87, 0xC6, 0x41}};
constexpr GUID kProgramFilesCommonId = {
    0xF7F1ED05, 0x9F6D, 0x47A2, {0xAA, 0xAE, 0x29, 0xD3, 0x17, 0xC6, 0xF0, 0x66}};

std::wstring native(const WideString& text) { return std::wstring(text.begin(), text.end()); }

WideString portable(const wchar_t* text) {
  WideString out;
  for (; text != nullptr && *text != L'\0'; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

UINT buttonFlags(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return MB_OKCANCEL;
    case MessageButtons::RetryCancel:
      return MB_RETRYCANCEL;
    case MessageButtons::YesNo:
      return MB_YESNO;
    case MessageButtons::Ok:
      break;
  }
  return MB_OK;
}

UINT iconFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning:
      return MB_ICONWARNING;
    case MessageIcon::Error:
      return MB_ICONERROR;
    case MessageIcon::Information:
      break;
  }
  return MB_ICONINFORMATION;
}

}  // namespace

WideString toWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // MultiByteToWideChar takes an int length; longer text is decoded by the same rules here.
  if (utf8.size() > static_cast<std::size_t>(INT_MAX / 2)) return decodeUtf8LikeWindows(utf8);
  const int length = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::wstring buffer(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, buffer.data(), units);
  return WideString(buffer.begin(), buffer.end());
}

std::vector<WideString> splitCommandLine(const WideString& commandLine) {
  std::vector<WideString> arguments;
  int count = 0;
  const std::wstring line = native(commandLine);
  LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
  if (words == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(portable(words[i]));
  LocalFree(words);
  return arguments;
}

std::filesystem::path ownExecutablePath() {
  std::wstring buffer(kModuleNameCapacity, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), kModuleNameCapacity);
  // A name that filled the buffer was cut short and would name another file.
  if (length == 0 || length >= kModuleNameCapacity) return {};
  buffer.resize(length);
  return std::filesystem::path(buffer);
}

MessageAnswer showMessage(const WideString& text, const WideString& caption, MessageButtons buttons,
                          MessageIcon icon) {
  const int answer = MessageBoxW(nullptr, native(text).c_str(), native(caption).c_str(),
                                 buttonFlags(buttons) | iconFlags(icon));
  switch (answer) {
    case IDOK:
      return MessageAnswer::Ok;
    case IDCANCEL:
      return MessageAnswer::Cancel;
    case IDRETRY:
      return MessageAnswer::Retry;
    case IDYES:
      return MessageAnswer::Yes;
    case IDNO:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Other;
  }
}

bool isProcessRunning(const WideString& name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W record{};
  record.dwSize = sizeof(record);
  for (BOOL more = Process32FirstW(snapshot, &record); more; more = Process32NextW(snapshot, &record)) {
    if (equalsIgnoringAsciiCase(portable(record.szExeFile), name)) {
      CloseHandle(snapshot);
      return true;
    }
  }
  CloseHandle(snapshot);
  return false;
}

std::filesystem::path knownFolder(KnownFolder id) {
  const GUID* folderId = &kLocalAppDataId;
  switch (id) {
    case KnownFolder::ProgramData:
      folderId = &kProgramDataId;
      break;
    case KnownFolder::Documents:
      folderId = &kDocumentsId;
      break;
    case KnownFolder::Desktop:
      folderId = &kDesktopId;
      break;
    case KnownFolder::ProgramFilesCommon:
      folderId = &kProgramFilesCommonId;
      break;
    case KnownFolder::LocalAppData:
      break;
  }
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(*folderId, 0, nullptr, &path);
  std::filesystem::path folder;
  if (SUCCEEDED(result) && path != nullptr) folder = std::filesystem::path(std::wstring(path));
  // The buffer is freed on failure too.
  CoTaskMemFree(path);
  return folder;
}

void openWithShell(const std::filesystem::path& file) {
  ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::optional<std::uint32_t> runElevated(const std::filesystem::path& program, const WideString& arguments) {
  const std::wstring parameters = native(arguments);
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof(request);
  // The process handle is needed for the exit code; no error box of the shell's own.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  request.lpVerb = L"runas";
  request.lpFile = program.c_str();
  request.lpParameters = parameters.c_str();
  request.nShow = SW_SHOWNORMAL;
  // Fails with ERROR_CANCELLED when the person answers No at the consent prompt.
  if (!ShellExecuteExW(&request) || request.hProcess == nullptr) return std::nullopt;
  WaitForSingleObject(request.hProcess, INFINITE);
  DWORD exitCode = 0;
  const BOOL known = GetExitCodeProcess(request.hProcess, &exitCode);
  CloseHandle(request.hProcess);
  // It ran, so it may have written: an unknown outcome must not read as "never started".
  return known ? static_cast<std::uint32_t>(exitCode) : UINT32_MAX;
}

bool isLink(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::filesystem::path resolvedPath(const std::filesystem::path& path) {
  // Backup semantics lets a folder be opened as well as a file.
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  if (length >= buffer.size()) {
    buffer.assign(length + 1, L'\0');
    length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
  }
  CloseHandle(handle);
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  // The answer carries the \\?\ prefix, which the standard library does not take apart
  // into drive and folders; without it the path compares with other paths.
  constexpr std::wstring_view uncPrefix = L"\\\\?\\UNC\\";
  constexpr std::wstring_view longPrefix = L"\\\\?\\";
  if (buffer.starts_with(uncPrefix)) {
    buffer = L"\\\\" + buffer.substr(uncPrefix.size());
  } else if (buffer.starts_with(longPrefix)) {
    buffer = buffer.substr(longPrefix.size());
  }
  return std::filesystem::path(buffer);
}

}  // namespace Tessaro::Installer
