// The listing of a plug-in scan for a person: the folders searched, each binary with its
// plug-ins or why it does not load, the identifiers found more than once with the copy a
// host takes, and a summary that counts what is wrong.
#include "ofxhost/plugin_scan.h"
#include "platform/platform.h"

namespace ofxhost {

namespace {

// Writes the scan as plain text by appending to one string. formatScanText puts down the title and
// hands the same string to the section writers in turn, so the order of its calls is the order of
// the sections. The sections after the first begin with their own blank line. Each section works
// from the scan itself, and the summary counts afresh rather than relying on what the others
// printed.
std::string shown(const std::filesystem::path& path) { return platform::utf8FromPath(path); }

std::string version(unsigned major, unsigned minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

// "1 binary", "2 binaries": the count and the noun, with its plural where needed.
std::string count(std::size_t n, const std::string& one, const std::string& many) {
  // Only exactly 1 takes the singular, so zero reads "0 binaries".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void listFolders(const PluginScan& scan, std::string& out) {
  // The quotes let a variable that is set but empty show as '', distinct from "not set".
  out +=
      "OFX_PLUGIN_PATH: " + (scan.pluginPath ? "'" + *scan.pluginPath + "'" : std::string("not set")) + "\n";
  out += "\nFolders searched, in order:\n";
  for (std::size_t i = 0; i < scan.searched.size(); ++i) {
    const SearchedFolder& entry = scan.searched[i];
    out += "  " + std::to_string(i + 1) + ". " + shown(entry.folder) +
           (entry.source == SearchSource::Standard ? " (standard folder)" : " (OFX_PLUGIN_PATH)");
    // Tested before present, so a folder that is both repeated and missing is called missing only
    // at its first place. The summary counts it the same way.
    if (entry.repeated) {
      // Finds the earliest entry with the same identity, since two different spellings can name
      // one folder. If the third entry (i = 2) matches the first, the search stops at 0 and the
      // line says "folder 1", the number that folder was printed with. The bound first < i ends
      // the search at the entry itself.
      std::size_t first = 0;
      while (first < i &&
             platform::folderIdentity(scan.searched[first].folder) != platform::folderIdentity(entry.folder))
        ++first;
      out += ": listed again, searched once as folder " + std::to_string(first + 1);
    } else if (!entry.present) {
      out += ": missing, no such folder";
    }
    out += "\n";
    // Printed for every entry, whether or not it was also marked as repeated or missing.
    for (const std::string& problem : entry.problems) out += "     " + problem + "\n";
  }
}

void listBinaries(const PluginScan& scan, std::string& out) {
  const std::string arch = platform::kBundleArchitecture;
  if (scan.binaries.empty()) {
    out += "\nBinaries found: none. No folder above holds a bundle with a " + arch +
           " binary (Name.ofx.bundle/Contents/" + arch + "/Name.ofx).\n";
    return;
  }
  out += "\nBinaries found, in order: " + std::to_string(scan.binaries.size()) + "\n";
  for (const ScannedBinary& binary : scan.binaries) {
    out += "  " + shown(binary.bundle) + "\n";
    out += "    binary: " + shown(binary.binary) + "\n";
    // Does not end the entry: any plug-ins recorded for the binary are still listed below its
    // error.
    if (!binary.error.empty()) out += "    does not load: " + binary.error + "\n";
    for (const ScannedPlugin& plugin : binary.plugins) {
      out += "    " + (plugin.identifier.empty() ? std::string("(no identifier)") : plugin.identifier) + " " +
             version(plugin.versionMajor, plugin.versionMinor) + ": ";
      out += plugin.usable ? std::string("usable") : "not usable: " + plugin.problem;
      out += "\n";
    }
  }
}

void listDuplicates(const PluginScan& scan, std::string& out) {
  if (scan.duplicates.empty()) {
    out += "\nIdentifiers found more than once: none\n";
    return;
  }
  out += "\nIdentifiers found more than once: " + std::to_string(scan.duplicates.size()) + "\n";
  for (const DuplicateIdentifier& duplicate : scan.duplicates) {
    out += "  " + duplicate.identifier + ": " + std::to_string(duplicate.copies.size()) + " copies; ";
    if (duplicate.taken) {
      const PluginCopy& taken = duplicate.copies[*duplicate.taken];
      // Counts the usable copies that share the taken version, the taken one included, so only a
      // count above 1 means a tie. With usable copies 1.2, 1.2 and 1.1 and a 1.2 taken, it is 2
      // and the text says "the first found of the greatest version"; with 1.2 and 1.1 it is 1 and
      // those first words are left out.
      std::size_t equal = 0;
      for (const PluginCopy& copy : duplicate.copies)
        if (copy.usable && copy.versionMajor == taken.versionMajor && copy.versionMinor == taken.versionMinor)
          ++equal;
      out += std::string("a host takes ") + (equal > 1 ? "the first found of " : "") +
             "the greatest version, " + version(taken.versionMajor, taken.versionMinor) + ", in " +
             shown(taken.binary) + "\n";
    } else {
      out += "none is usable\n";
    }
    for (std::size_t i = 0; i < duplicate.copies.size(); ++i) {
      const PluginCopy& copy = duplicate.copies[i];
      out += "    " + version(copy.versionMajor, copy.versionMinor) + "  " + shown(copy.binary);
      // An empty optional equals no index, so no copy is marked when none is taken.
      if (duplicate.taken == i) out += "  (taken)";
      if (!copy.usable) out += "  (not usable)";
      out += "\n";
    }
  }
}

void summarise(const PluginScan& scan, std::string& out) {
  std::size_t missing = 0, unreadable = 0, failing = 0, usable = 0, unusable = 0;
  for (const SearchedFolder& entry : scan.searched) {
    // A repeated entry is left out, so one missing folder listed twice counts once.
    if (!entry.present && !entry.repeated) ++missing;
    // Adds one per problem, not per folder: an entry with two problems adds 2.
    unreadable += entry.problems.size();
  }
  for (const ScannedBinary& binary : scan.binaries) {
    if (!binary.error.empty()) ++failing;
    // The conditional picks the counter itself, not a copy, so the increment lands in one of the
    // two totals.
    for (const ScannedPlugin& plugin : binary.plugins) ++(plugin.usable ? usable : unusable);
  }
  // Only counts above zero get a phrase here, so an empty list means that there is nothing to
  // report.
  std::vector<std::string> problems;
  if (missing) problems.push_back(count(missing, "missing folder", "missing folders"));
  if (unreadable) problems.push_back(count(unreadable, "unreadable folder", "unreadable folders"));
  if (failing) problems.push_back(count(failing, "binary that does not load", "binaries that do not load"));
  if (unusable) problems.push_back(count(unusable, "plug-in not usable", "plug-ins not usable"));
  if (!scan.duplicates.empty())
    problems.push_back(
        count(scan.duplicates.size(), "identifier found more than once", "identifiers found more than once"));
  out += "\nSummary: " + count(scan.binaries.size(), "binary", "binaries") + ", " +
         count(usable, "usable plug-in", "usable plug-ins") + "; ";
  if (problems.empty()) {
    out += "no problems found.\n";
    return;
  }
  out += "problems: ";
  // The separator goes before each phrase but the first, which leaves none dangling before the
  // full stop.
  for (std::size_t i = 0; i < problems.size(); ++i) out += (i ? ", " : "") + problems[i];
  out += ".\n";
}

}  // namespace

std::string formatScanText(const PluginScan& scan) {
  std::string out = "OFX plug-in scan: what a host on this system finds, in the order it searches\n";
  listFolders(scan, out);
  listBinaries(scan, out);
  listDuplicates(scan, out);
  summarise(scan, out);
  return out;
}

}  // namespace ofxhost
