// Test package files written byte by byte.
#include "package_builder.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <random>

namespace Tessaro::Installer::Testing {

// Builds package files in memory, writes them to disk and opens them with the installer's own
// reader. A file is a program prefix, a body holding the entries, and a trailer with the body's
// offset and size and a closing mark. Integers are stored low byte first, so 258 in four bytes
// becomes 02 01 00 00.
void appendInteger(std::string& out, std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Lengths come before the bytes they describe and count bytes, not characters. An empty list still
// gives the four-byte count.
std::string packageBody(const std::vector<TestEntry>& entries) {
  std::string body;
  appendInteger(body, entries.size(), 4);
  for (const auto& entry : entries) {
    body.push_back(static_cast<char>(entry.kind));
    appendInteger(body, entry.name.size(), 4);
    body += entry.name;
    appendInteger(body, entry.data.size(), 8);
    body += entry.data;
  }
  return body;
}

std::string trailer(std::uint64_t packageOffset, std::uint64_t packageSize, const std::string& magic) {
  std::string bytes;
  appendInteger(bytes, packageOffset, 8);
  appendInteger(bytes, packageSize, 8);
  return bytes + magic;
}

std::string installerFile(const std::string& prefix, const std::string& body) {
  return prefix + body + trailer(prefix.size(), body.size());
}

std::string alignedInstallerFile(const std::string& prefix, const std::string& body) {
  // The outer remainder turns a padding of 8 into 0 for a file already aligned. With a prefix of
  // 25 and a body of 4, 53 bytes leave 5 over, so 3 are added to reach 56.
  const std::size_t padding = (8 - (prefix.size() + body.size() + 24) % 8) % 8;
  return installerFile(prefix + std::string(padding, '\0'), body);
}

std::string sha256Of(const std::string& data) {
  // Sized beforehand because EVP_Digest writes the 32 raw bytes straight into it.
  std::string digest(32, '\0');
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_sha256(),
             nullptr);
  return digest;
}

std::vector<TestEntry> withDigests(std::vector<TestEntry> entries) {
  std::string records;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    appendInteger(records, index, 4);
    records += sha256Of(entries[index].data);
  }
  // Added last so that the recorded indexes still match the entries' positions; it has no digest
  // of its own.
  entries.push_back({6, "digests.sha256", records});
  return entries;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool openTestPackage(const std::filesystem::path& path, const std::vector<TestEntry>& entries,
                     OpenedPackage& opened) {
  // The prefix gives the body a nonzero offset, so the reader must use the one in the trailer.
  writeFile(path, installerFile("MZ stand-in program image", packageBody(entries)));
  return openPackage(opened.reader, path) == PackageError::None &&
         readTable(opened.reader, opened.manifest, opened.entries) == PackageError::None;
}

TemporaryFolder::TemporaryFolder() {
  std::random_device random;
  path = std::filesystem::temp_directory_path() / ("tessaro-installer-test-" + std::to_string(random()));
  std::filesystem::create_directories(path);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error code form keeps a failed cleanup from throwing out of the destructor.
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Tessaro::Installer::Testing
