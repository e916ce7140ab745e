// Shared helpers of the host tests.
#include "test_support.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace ofxhost::test {

namespace {

// The text in single quotes for the shell.
void appendQuoted(std::string& command, const std::string& text) {
  // The leading space ends the word before, so callers append words one after another without
  // adding separators.
  command += ' ';
  command += '\'';
  for (char c : text) {
    // A single-quoted shell string cannot contain a single quote, so the quote is closed, an
    // escaped one added, and the string reopened: it's becomes 'it'\''s'.
    if (c == '\'')
      command.append("'\\''");
    else
      command += c;
  }
  command += '\'';
}

}  // namespace

ToolRun runTool(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const std::string& program) {
  std::string command("timeout 60 env");
  // These words must come before the program, since env stops reading options and NAME=VALUE pairs
  // at the first word that is neither.
  for (const std::string& word : environment) appendQuoted(command, word);
  appendQuoted(command, program);
  for (const std::string& a : arguments) appendQuoted(command, a);
  const auto out = folder / "stdout.txt";
  const auto err = folder / "stderr.txt";
  command.append(" >");
  appendQuoted(command, out.string());
  command.append(" 2>");
  appendQuoted(command, err.string());
  const int status = std::system(command.c_str());
  ToolRun result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  // timeout exits with 124 when the limit is reached, and a shell reports a command killed by
  // signal n as 128 + n, so a segmentation fault gives 139. A shell that is itself killed leaves
  // exitCode at -1.
  result.crashed = !WIFEXITED(status) || result.exitCode >= 124;
  result.out = readAll(out);
  result.err = readAll(err);
  return result;
}

// A file that cannot be opened reads as an empty string, and binary mode keeps the line ends as
// they were written.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ToolTest::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::temp_directory_path() /
           ("ofxhost_" + std::string(test->test_suite_name()) + "_" + test->name());
  // A run that was killed may have left its folder behind, so it is emptied before use.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

void ToolTest::TearDown() { std::filesystem::remove_all(folder); }

std::filesystem::path invertBundle() { return OFXHOST_TEST_INVERT_BUNDLE; }
std::filesystem::path failLoadBundle() { return OFXHOST_TEST_FAILLOAD_BUNDLE; }
std::filesystem::path faultyBundle() { return OFXHOST_TEST_FAULTY_BUNDLE; }
std::filesystem::path fixtureBundle(const std::string& name) {
  return std::filesystem::path(OFXHOST_TEST_BUNDLE_DIR) / ("TessaroTest" + name + ".ofx.bundle");
}

HostSettings quietSettings() {
  HostSettings settings;
  settings.echoMessages = false;
  settings.threads = 2;
  return settings;
}

ParamValue numbers(std::vector<double> values) {
  ParamValue value;
  value.numbers = std::move(values);
  return value;
}

// A failed ASSERT returns from here and gtest skips the test body, but TearDown still runs,
// perhaps with no host.
void EffectFixture::SetUp() {
  ASSERT_TRUE(std::filesystem::is_directory(bundle())) << "test bundle missing: " << bundle();
  host = std::make_unique<Host>(settings());
  const Outcome loaded = host->load(bundle());
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  const Outcome created = host->createInstance(context(), &instance);
  ASSERT_TRUE(created.ok()) << created.message;
  ASSERT_NE(instance, nullptr);
}

void EffectFixture::TearDown() {
  if (host && expectNoFaults) {
    const std::vector<std::string> faults = host->faults();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(faults.empty()) << "first fault: " << faults.front();
  }
  host.reset();
}

// Gives a default ParamValue when valueAt finds no value, so the caller sees empty numbers and not
// a failure.
ParamValue EffectFixture::valueNow(const std::string& name) const {
  const std::optional<ParamValue> value = valueAt(*instance, name, instance->time);
  return value.value_or(ParamValue{});
}

// A `first` at or past the end of the log gives an empty list.
std::vector<std::string> actionLines(const Host& host, std::size_t first) {
  std::vector<std::string> lines;
  const std::vector<ActionRecord> actions = host.actions();
  for (std::size_t i = first; i < actions.size(); ++i) {
    std::string line = actions[i].action;
    if (!actions[i].name.empty()) line += " " + actions[i].name;
    if (!actions[i].reason.empty()) line += " " + actions[i].reason;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> messageTexts(const Host& host) {
  std::vector<std::string> texts;
  for (const MessageRecord& m : host.messages()) texts.push_back(m.text);
  return texts;
}

}  // namespace ofxhost::test
