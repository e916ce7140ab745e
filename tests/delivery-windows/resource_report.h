// What resource_reader prints about a Windows file's resources, one part per function. Each
// prints lines of "name: value" in UTF-8 to standard output, reads the file the way Windows
// does (its own resource and version calls), and answers false, with a message on standard
// error, when the file or the part cannot be read at all.
#pragma once

#include <string>

// The version resource through GetFileVersionInfoW and VerQueryValueW: the fixed part, the
// translations and every standard string of the first translation.
bool printVersionInfo(const wchar_t* file);

// The text of the application manifest, RT_MANIFEST id 1, as the file holds it.
bool printManifestText(const wchar_t* file);

// The manifest as the loader takes it: an activation context made from it, asked for the
// run level, the DPI settings and which assembly supplies comctl32.dll.
bool printActivationContext(const wchar_t* file);

// Every icon group and, for group 1, each image: its size and form, its own header, and the
// size Windows makes of it when it loads it as an icon.
bool printIconGroups(const wchar_t* file);

// Prints "<label>: <text>" with the text in UTF-8.
void printLine(const char* label, const std::wstring& text);
void printLine(const char* label, const std::string& text);
