// A small JSON reader for the tests: enough to read the host's description listing.
// Objects keep their keys in document order.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessaro::Testing {

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<JsonValue> items;                            // arrays
  std::vector<std::pair<std::string, JsonValue>> members;  // objects

  // The member of an object, or nullptr.
  const JsonValue* find(const std::string& key) const;
};

// The document, or nullopt with `problem` set for text that is not JSON.
std::optional<JsonValue> parseJson(const std::string& text, std::string& problem);

}  // namespace Tessaro::Testing
