// Tests of the typed property sets, directly and through the property suite a plug-in
// calls: the status of every kind of wrong access, growth of variable dimensions,
// writers, enumerated values and reset.
#include "ofxhost/property_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ofxhost/host.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// The set under test belongs to no plug-in object: the fixture builds it, the tests reach it
// through its handle and the suite's C calls, and several then look at the result with the set's
// own getters. Each test gets a fresh set with these defaults.
class PropertySuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set.defineInt("int1", 1, Writer::Plugin, {5});
    set.defineInt("int2", 2, Writer::Plugin, {1, 2});
    // No default values, so its dimension starts at 0, whereas stringN starts at 2.
    set.defineInt("intN", kVariableDimension, Writer::Plugin);
    set.defineDouble("double1", 1, Writer::Plugin, {0.5});
    set.defineString("string1", 1, Writer::Plugin, {"start"});
    // The second list holds the values allowed; the first is the default.
    set.defineString("enum1", 1, Writer::Plugin, {"a"}, {"a", "b"});
    set.defineString("stringN", kVariableDimension, Writer::Plugin, {"x", "y"});
    set.definePointer("pointer1", 1, Writer::Plugin);
    set.defineInt("hostOnly", 1, Writer::Host, {3});
    suite = static_cast<const OfxPropertySuiteV1*>(host.fetchSuite(kOfxPropertySuite, 1));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the suite
    // without checking it.
    ASSERT_NE(suite, nullptr);
  }

  Host host{test::quietSettings()};
  PropertySet set{"test set"};
  const OfxPropertySuiteV1* suite = nullptr;
};

struct AccessCase {
  const char* name;
  // Takes the suite and the handle, so that a row can be a single call; results go to variables of
  // the test, captured by reference.
  std::function<OfxStatus(const OfxPropertySuiteV1&, OfxPropertySetHandle)> call;
  OfxStatus expected;
};

TEST_F(PropertySuiteTest, WrongAccessGetsTheStatusOfItsKind) {
  int i = 0;
  double d = 0;
  char* s = nullptr;
  void* p = nullptr;
  // Three long, to match the count of 3 passed with it, so that a call wrongly accepted still
  // stays inside the array.
  int ints[3] = {};
  const char* strings[2] = {"a", "b"};
  // The rows run in order on one set, and the last ones change it. Both rows that need intN empty
  // must stay above the one that grows it: index 1 is refused because only index 0, equal to the
  // dimension, may be added next. After the growth, getting index 0 and setting index 1 would both
  // succeed.
  const AccessCase cases[] = {
      {"get unknown name", [&](auto& ps, auto h) { return ps.propGetInt(h, "noSuch", 0, &i); },
       kOfxStatErrUnknown},
      {"set unknown name", [&](auto& ps, auto h) { return ps.propSetInt(h, "noSuch", 0, 1); },
       kOfxStatErrUnknown},
      {"dimension of unknown", [&](auto& ps, auto h) { return ps.propGetDimension(h, "noSuch", &i); },
       kOfxStatErrUnknown},
      {"reset unknown", [&](auto& ps, auto h) { return ps.propReset(h, "noSuch"); }, kOfxStatErrUnknown},
      {"NULL name", [&](auto& ps, auto h) { return ps.propGetInt(h, nullptr, 0, &i); }, kOfxStatErrUnknown},
      {"int read as double", [&](auto& ps, auto h) { return ps.propGetDouble(h, "int1", 0, &d); },
       kOfxStatErrValue},
      {"double set as int", [&](auto& ps, auto h) { return ps.propSetInt(h, "double1", 0, 1); },
       kOfxStatErrValue},
      {"string read as pointer", [&](auto& ps, auto h) { return ps.propGetPointer(h, "string1", 0, &p); },
       kOfxStatErrValue},
      {"pointer set as string", [&](auto& ps, auto h) { return ps.propSetString(h, "pointer1", 0, "x"); },
       kOfxStatErrValue},
      {"get at the dimension", [&](auto& ps, auto h) { return ps.propGetInt(h, "int2", 2, &i); },
       kOfxStatErrBadIndex},
      {"get at -1", [&](auto& ps, auto h) { return ps.propGetInt(h, "int1", -1, &i); }, kOfxStatErrBadIndex},
      {"set past a fixed dimension", [&](auto& ps, auto h) { return ps.propSetInt(h, "int2", 2, 9); },
       kOfxStatErrBadIndex},
      {"set two past a variable dimension", [&](auto& ps, auto h) { return ps.propSetInt(h, "intN", 1, 9); },
       kOfxStatErrBadIndex},
      {"get from an empty variable dimension",
       [&](auto& ps, auto h) { return ps.propGetInt(h, "intN", 0, &i); }, kOfxStatErrBadIndex},
      {"getN more than the dimension", [&](auto& ps, auto h) { return ps.propGetIntN(h, "int2", 3, ints); },
       kOfxStatErrBadIndex},
      {"setN more than a fixed dimension",
       [&](auto& ps, auto h) { return ps.propSetIntN(h, "int2", 3, ints); }, kOfxStatErrBadIndex},
      {"write a host-set property", [&](auto& ps, auto h) { return ps.propSetInt(h, "hostOnly", 0, 1); },
       kOfxStatErrValue},
      {"reset a host-set property", [&](auto& ps, auto h) { return ps.propReset(h, "hostOnly"); },
       kOfxStatErrValue},
      {"value outside the enumeration",
       [&](auto& ps, auto h) { return ps.propSetString(h, "enum1", 0, "c"); }, kOfxStatErrValue},
      {"setN with one value outside the enumeration",
       [&](auto& ps, auto h) {
         // The count fits the dimension of enum1, so the refusal can come only from the value.
         const char* values[1] = {"z"};
         return ps.propSetStringN(h, "enum1", 1, values);
       },
       kOfxStatErrValue},
      {"NULL string value", [&](auto& ps, auto h) { return ps.propSetString(h, "string1", 0, nullptr); },
       kOfxStatErrValue},
      {"NULL result pointer", [&](auto& ps, auto h) { return ps.propGetInt(h, "int1", 0, nullptr); },
       kOfxStatErrValue},
      {"string read fine", [&](auto& ps, auto h) { return ps.propGetString(h, "string1", 0, &s); },
       kOfxStatOK},
      {"grow a variable dimension at its size",
       [&](auto& ps, auto h) { return ps.propSetInt(h, "intN", 0, 4); }, kOfxStatOK},
      {"setN on a variable dimension",
       [&](auto& ps, auto h) { return ps.propSetStringN(h, "stringN", 2, strings); }, kOfxStatOK},
  };
  for (const AccessCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(*suite, set.handle()), c.expected);
  }
}

TEST_F(PropertySuiteTest, HandlesThatAreNotLivePropertySetsAreBad) {
  int value = 0;
  EXPECT_EQ(suite->propGetInt(nullptr, "int1", 0, &value), kOfxStatErrBadHandle);
  // The address is valid but belongs to an int, so the suite has to tell live sets from other
  // memory.
  int notASet = 0;
  EXPECT_EQ(suite->propGetInt(reinterpret_cast<OfxPropertySetHandle>(&notASet), "int1", 0, &value),
            kOfxStatErrBadHandle);
  // A handle kept (as plug-ins keep them) past the end of its set.
  volatile std::uintptr_t kept = 0;
  {
    // The inner block ends the set's life before the handle is used. This set defines int1 as
    // well, so the name gives no ground for an error.
    PropertySet gone("short-lived set");
    gone.defineInt("int1", 1, Writer::Plugin);
    kept = reinterpret_cast<std::uintptr_t>(gone.handle());
  }
  // The handle has gone through a volatile integer, which the compiler must really read back, so
  // it cannot link the value passed on to the object that has ended.
  const auto stale = reinterpret_cast<OfxPropertySetHandle>(static_cast<std::uintptr_t>(kept));
  EXPECT_EQ(suite->propGetInt(stale, "int1", 0, &value), kOfxStatErrBadHandle);
}

TEST_F(PropertySuiteTest, VariableDimensionsGrowOneAtATimeFromZero) {
  int dimension = -1;
  ASSERT_EQ(suite->propGetDimension(set.handle(), "intN", &dimension), kOfxStatOK);
  EXPECT_EQ(dimension, 0);
  // Each index equals the dimension at that moment, the one place where a set may add an element.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(suite->propSetInt(set.handle(), "intN", i, 10 + i), kOfxStatOK);
  ASSERT_EQ(suite->propGetDimension(set.handle(), "intN", &dimension), kOfxStatOK);
  EXPECT_EQ(dimension, 3);
  EXPECT_EQ(set.getInts("intN"), (std::vector<int>{10, 11, 12}));
  // Setting inside the dimension replaces, it does not grow.
  ASSERT_EQ(suite->propSetInt(set.handle(), "intN", 1, 99), kOfxStatOK);
  EXPECT_EQ(set.getInts("intN"), (std::vector<int>{10, 99, 12}));
}

TEST_F(PropertySuiteTest, SetNReplacesAVariableDimensionAndKeepsTheRestOfAFixedOne) {
  // One string replaces the default two, so the dimension shrinks from 2 to 1.
  const char* one[1] = {"only"};
  ASSERT_EQ(suite->propSetStringN(set.handle(), "stringN", 1, one), kOfxStatOK);
  EXPECT_EQ(set.getStrings("stringN"), (std::vector<std::string>{"only"}));
  const int first[1] = {7};
  // In a fixed dimension the same kind of call writes the first element and leaves the default 2
  // in the second.
  ASSERT_EQ(suite->propSetIntN(set.handle(), "int2", 1, first), kOfxStatOK);
  EXPECT_EQ(set.getInts("int2"), (std::vector<int>{7, 2}));
}

TEST_F(PropertySuiteTest, ResetRestoresTheDefaults) {
  ASSERT_EQ(suite->propSetInt(set.handle(), "int1", 0, 42), kOfxStatOK);
  // intN has no defaults, so its reset must take away the element added here rather than put a
  // zero in it.
  ASSERT_EQ(suite->propSetInt(set.handle(), "intN", 0, 42), kOfxStatOK);
  ASSERT_EQ(suite->propReset(set.handle(), "int1"), kOfxStatOK);
  ASSERT_EQ(suite->propReset(set.handle(), "intN"), kOfxStatOK);
  EXPECT_EQ(set.getInt("int1"), 5);
  EXPECT_EQ(set.dimensionOf("intN"), 0);
}

TEST_F(PropertySuiteTest, StringsReadBackAsWrittenIncludingUtf8) {
  // The escapes are the three bytes of one UTF-8 character. The space after them is needed: a hex
  // escape takes in as many hex digits as follow, and the a of the next word is one.
  const std::string text = "Mix \xE2\x80\x94 amount";
  ASSERT_EQ(suite->propSetString(set.handle(), "string1", 0, text.c_str()), kOfxStatOK);
  char* read = nullptr;
  ASSERT_EQ(suite->propGetString(set.handle(), "string1", 0, &read), kOfxStatOK);
  EXPECT_EQ(std::string(read), text);
  char* both[2] = {};
  ASSERT_EQ(suite->propGetStringN(set.handle(), "stringN", 2, both), kOfxStatOK);
  EXPECT_EQ(std::string(both[0]) + both[1], "xy");
}

TEST(PropertySet, DescriptorLabelsFollowTheLabelUntilSetThemselves) {
  PropertySet set("descriptor");
  set.linkLabels();
  // All three start out alike, so a short label reading "Label" can come only from the write to
  // the main label.
  for (const char* name : {kOfxPropLabel, kOfxPropShortLabel, kOfxPropLongLabel})
    set.defineString(name, 1, Writer::Plugin, {"name"});
  ASSERT_EQ(set.write(Writer::Plugin, kOfxPropLabel, 0, "Label"), kOfxStatOK);
  EXPECT_EQ(set.getString(kOfxPropShortLabel), "Label");
  ASSERT_EQ(set.write(Writer::Plugin, kOfxPropShortLabel, 0, "Short"), kOfxStatOK);
  EXPECT_EQ(set.getString(kOfxPropShortLabel), "Short");
  EXPECT_EQ(set.getString(kOfxPropLongLabel), "Label");
}

// Misuse through the suite gives a status; misuse through the set's own getters and setters throws
// std::logic_error instead.
TEST(PropertySet, HostMistakesThrowNamingTheProperty) {
  PropertySet set("clip 'Source'");
  set.defineInt("int1", 1, Writer::Plugin);
  // Caught by hand because the message matters: it must join the property's name to the name given
  // to the set.
  try {
    set.getString("int1");
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'int1' of clip 'Source'"), std::string::npos) << e.what();
  }
  EXPECT_THROW(set.getInt("missing"), std::logic_error);
  // Two values do not fit a fixed dimension of 1.
  EXPECT_THROW(set.setInts("int1", {1, 2}), std::logic_error);
}

}  // namespace
}  // namespace ofxhost
