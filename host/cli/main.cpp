// ofxhost: the command-line front of the host. Every failure is one line on stderr,
// "ofxhost: <problem>", and an exit code by kind (1 usage, 2 plug-in or bundle,
// 3 image file, 4 render failed).
#include <cstdio>
#include <exception>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "platform/platform.h"

namespace {

int report(const ofxhost::Outcome& outcome) {
  if (outcome.ok()) return 0;
  std::string line = outcome.message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "ofxhost: %s\n", line.c_str());
  return static_cast<int>(outcome.failure);
}

int run(const std::vector<std::string>& words) {
  using namespace ofxhost;
  cli::Arguments arguments;
  if (Outcome parsed = cli::parseArguments(words, arguments); !parsed.ok()) return report(parsed);
  if (arguments.verb == "help") {
    std::fputs(cli::usageText().c_str(), stdout);
    return 0;
  }
  if (arguments.verb == "describe") return report(cli::describeCommand(arguments));
  if (arguments.verb == "render") return report(cli::renderCommand(arguments));
  if (arguments.verb == "scan") return report(cli::scanCommand(arguments));
  return report(cli::benchCommand(arguments));
}

}  // namespace

int main(int argc, char** argv) {
  ofxhost::platform::useBinaryStdout();
  try {
    return run(ofxhost::platform::commandLineUtf8(argc, argv));
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "ofxhost: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ofxhost: internal error: %s\n", e.what());
  }
  return static_cast<int>(ofxhost::Failure::Plugin);
}
