// The thin platform layer: every call into Windows that the installer makes. The Windows
// program defines these in windows/platform_windows.cpp; native builds take toWide and the
// file-system helpers from native/platform_native_files.cpp and the user-facing rest from a
// test stand-in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "installer/wide_text.h"

namespace Tessaro::Installer {

enum class MessageButtons { Ok, OkCancel, RetryCancel, YesNo };
enum class MessageIcon { Information, Warning, Error };
// Other stands for anything else the box returns, including a box that could not be shown.
enum class MessageAnswer { Ok, Cancel, Retry, Yes, No, Other };

enum class KnownFolder { LocalAppData, ProgramData, Documents, Desktop, ProgramFilesCommon };

// UTF-8 to UTF-16 as MultiByteToWideChar(CP_UTF8, 0) decodes; empty input gives empty text.
WideString toWide(std::string_view utf8);

// CommandLineToArgvW of a non-empty command line that holds no program name.
std::vector<WideString> splitCommandLine(const WideString& commandLine);

// The installer's own file (GetModuleFileNameW); empty when the name does not fit.
std::filesystem::path ownExecutablePath();

// A modal message box without an owner window.
MessageAnswer showMessage(const WideString& text, const WideString& caption, MessageButtons buttons,
                          MessageIcon icon);

// True when a running process's executable file name equals `name`, ignoring case.
bool isProcessRunning(const WideString& name);

// SHGetKnownFolderPath; an empty path when the folder cannot be resolved.
std::filesystem::path knownFolder(KnownFolder id);

// ShellExecuteW with the verb "open"; the result is ignored.
void openWithShell(const std::filesystem::path& file);

// Starts `program` with `arguments` through the verb "runas", which asks for elevation with
// the system's consent prompt, and waits for it to end. Its exit code; nothing when the
// person declined or the program could not be started.
std::optional<std::uint32_t> runElevated(const std::filesystem::path& program, const WideString& arguments);

// True when `path` itself is a symbolic link or another reparse point (a junction).
bool isLink(const std::filesystem::path& path);

// The canonical form of an existing path with every link resolved; empty on failure.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

}  // namespace Tessaro::Installer
