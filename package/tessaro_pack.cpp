// tessaro-pack: appends a package to a copy of the installer program.
//
//   tessaro-pack --installer <program.exe> --output <installer.exe> [--without-digests]
//                [--entry <kind> <name> <file>]...
//
// Entries are packed in the order given, the order the installer installs them. <kind> is
// a number from 0 to 255 but 6 (the digests the tool adds after them) or one of ofx, vst3,
// lut, document, app, manifest. --without-digests writes a package as older versions of the
// tool did, for tests that such packages still install.
#include <iostream>
#include <string>
#include <vector>

#include "package/pack.h"

int main(int argc, char** argv) {
  using namespace Tessaro::Package;
  PackRequest request;
  std::string problem = parsePackArguments(std::vector<std::string>(argv + 1, argv + argc), request);
  if (problem.empty()) problem = checkPackRequest(request);
  if (problem.empty()) problem = writeInstaller(request);
  if (!problem.empty()) {
    std::cerr << "tessaro-pack: " << problem << "\n";
    return 1;
  }
  return 0;
}
