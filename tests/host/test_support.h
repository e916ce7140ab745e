// Shared helpers of the host tests: the test bundles, a fixture that loads a plug-in into
// a quiet host, and small readers of the host's logs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ofxhost/host.h"
#include "ofxhost/instance.h"

namespace ofxhost::test {

std::filesystem::path invertBundle();
std::filesystem::path failLoadBundle();
std::filesystem::path faultyBundle();
// One of the small fixtures of tests/plugins: "Generator" is TessaroTestGenerator.ofx.bundle.
std::filesystem::path fixtureBundle(const std::string& name);

// A run of a program as a separate process.
struct ToolRun {
  int exitCode = -1;
  bool crashed = false;  // killed, or stopped by the time limit
  std::string out;
  std::string err;
};

// Runs `program` (by default the ofxhost tool) with the arguments under a time limit, so a
// hang shows up as a crash; `environment` are words for env(1) before it ("NAME=VALUE", or
// "-u", "NAME"). Its output goes through files in `folder`.
ToolRun runTool(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {}, const std::string& program = OFXHOST_EXE);

std::string readAll(const std::filesystem::path& file);

// A test that runs the ofxhost program in a fresh folder of its own, removed afterwards.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ToolRun run(const std::vector<std::string>& arguments) const { return runTool(folder, arguments); }
  std::string path(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

// Messages recorded, not printed; two threads.
HostSettings quietSettings();

ParamValue numbers(std::vector<double> values);

// A host with one plug-in loaded and one instance created (in SetUp).
class EffectFixture : public ::testing::Test {
 protected:
  // Override to load another bundle, context or settings.
  virtual std::filesystem::path bundle() const { return invertBundle(); }
  virtual std::string context() const { return "OfxImageEffectContextFilter"; }
  virtual HostSettings settings() const { return quietSettings(); }

  void SetUp() override;
  void TearDown() override;

  // The value of a parameter now, as the host holds it.
  ParamValue valueNow(const std::string& name) const;

  std::unique_ptr<Host> host;
  Instance* instance = nullptr;
  bool expectNoFaults = true;  // checked in TearDown
};

// "Action name reason" for every logged action from `first` on; the name and reason
// parts only where the action has them.
std::vector<std::string> actionLines(const Host& host, std::size_t first = 0);
// The texts of the messages the plug-in sent.
std::vector<std::string> messageTexts(const Host& host);

}  // namespace ofxhost::test
