// A snapshot of a folder tree for comparing install results: relative path to content,
// with folders marked and links shown by their target.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Tessaro::Installer::Testing {

using FileTree = std::map<std::string, std::string>;

constexpr const char* kFolderMark = "<folder>";

FileTree snapshot(const std::filesystem::path& root);

}  // namespace Tessaro::Installer::Testing
