// Tests of the JSON serialisation behind `ofxhost describe --json`: escaping, UTF-8
// passed through byte for byte, numbers, and the stable layout.
#include "ofxhost/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ofxhost::json {
namespace {

// Serialises small values and compares the whole text, including the newline that ends each
// document. Strings and numbers run through case tables, while the last test builds a nested tree
// to fix key order, indentation and line breaks.
struct StringCase {
  const char* name;
  std::string text;
  std::string expected;
};

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
  const StringCase cases[] = {
      {"plain", "Mix", "\"Mix\"\n"},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\"\n"},
      {"newline and tab", "a\nb\tc", "\"a\\nb\\tc\"\n"},
      {"control character", std::string("a\x01z", 3), "\"a\\u0001z\"\n"},
      {"em dash unchanged", "Mix \xE2\x80\x94 amount", "\"Mix \xE2\x80\x94 amount\"\n"},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(serialize(Value::of(c.text)), c.expected);
  }
}

struct NumberCase {
  const char* name;
  double value;
  const char* expected;
};

TEST(JsonWriter, NumbersRoundTripInTheirShortestForm) {
  // The largest magnitude needs 17 significant digits to read back as the same double, whereas 7
  // is written without a decimal point.
  const NumberCase cases[] = {
      {"whole", 7, "7\n"},
      {"fraction", 0.25, "0.25\n"},
      {"negative", -1.5, "-1.5\n"},
      {"largest double", -1.7976931348623157e308, "-1.7976931348623157e+308\n"},
      {"not a number has no JSON form", std::nan(""), "null\n"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(serialize(Value::of(c.value)), c.expected);
  }
}

TEST(JsonWriter, ObjectsKeepKeyOrderAndPlainArraysStayOnOneLine) {
  Value root = Value::object();
  root.add("b", Value::of(true));
  root.add("a", Value::arrayOf(std::vector<std::string>{"x", "y"}));
  // add returns a reference to the stored value, so the array is filled in place inside root.
  Value& list = root.add("list", Value::array());
  list.push(Value::object()).add("k", Value::of(1));
  root.add("empty", Value::object());
  // Key b stays ahead of a, so keys are not sorted. An array holding an object is broken over
  // lines, and an empty object stays {}.
  EXPECT_EQ(serialize(root),
            "{\n"
            "  \"b\": true,\n"
            "  \"a\": [\"x\", \"y\"],\n"
            "  \"list\": [\n"
            "    {\n"
            "      \"k\": 1\n"
            "    }\n"
            "  ],\n"
            "  \"empty\": {}\n"
            "}\n");
}

}  // namespace
}  // namespace ofxhost::json
