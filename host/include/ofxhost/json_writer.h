// A small JSON document model and its stable, pretty serialisation: objects keep their
// key order, arrays of plain values stay on one line, UTF-8 passes through unchanged.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ofxhost::json {

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> members;

  static Value null() { return {}; }
  static Value of(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
  }
  static Value of(double d) {
    Value v;
    v.kind = Kind::Number;
    v.number = d;
    return v;
  }
  static Value of(int i) { return of(static_cast<double>(i)); }
  static Value of(unsigned i) { return of(static_cast<double>(i)); }
  static Value of(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
  }
  static Value of(const char* s) { return of(std::string(s)); }
  static Value array() {
    Value v;
    v.kind = Kind::Array;
    return v;
  }
  static Value object() {
    Value v;
    v.kind = Kind::Object;
    return v;
  }
  template <class T>
  static Value arrayOf(const std::vector<T>& values) {
    Value v = array();
    for (const T& item : values) v.items.push_back(of(item));
    return v;
  }

  Value& add(std::string key, Value value) {
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
  }
  Value& push(Value value) {
    items.push_back(std::move(value));
    return items.back();
  }
};

// Two-space indentation, a newline at the end.
std::string serialize(const Value& value);

}  // namespace ofxhost::json
