// JSON serialisation with shortest round-trip numbers.
#include "ofxhost/json_writer.h"

#include <charconv>
#include <cmath>

namespace ofxhost::json {

namespace {

// Turns a Value tree into indented JSON text by appending to a single string. serialize starts the
// recursion at depth 0, and write calls itself for array items and object members, passing scalars
// to the string and number writers. Arrays of scalars stay on one line; other non-empty arrays and
// all non-empty objects put each entry on its own line.
void writeString(std::string& out, const std::string& text) {
  out += '"';
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and be taken for control
    // characters below; unsigned, they pass through unchanged as UTF-8.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void writeNumber(std::string& out, double value) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The shortest round-trip form of a double needs at most 24 characters, so the conversion can't
  // run out of room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

bool isPlain(const Value& v) { return v.kind != Value::Kind::Array && v.kind != Value::Kind::Object; }

// The caller has already written the padding before the value; indent is used only for the lines
// that follow and for the closing bracket.
void write(std::string& out, const Value& v, int indent) {
  const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
  const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
  switch (v.kind) {
    case Value::Kind::Null:
      out += "null";
      break;
    case Value::Kind::Bool:
      out += v.boolean ? "true" : "false";
      break;
    case Value::Kind::Number:
      writeNumber(out, v.number);
      break;
    case Value::Kind::String:
      writeString(out, v.text);
      break;
    case Value::Kind::Array: {
      bool plain = true;
      for (const Value& item : v.items) plain = plain && isPlain(item);
      if (v.items.empty()) {
        out += "[]";
      } else if (plain) {
        out += '[';
        for (std::size_t i = 0; i < v.items.size(); ++i) {
          if (i) out += ", ";
          write(out, v.items[i], indent + 1);
        }
        out += ']';
      } else {
        out += "[\n";
        for (std::size_t i = 0; i < v.items.size(); ++i) {
          out += inner;
          write(out, v.items[i], indent + 1);
          out += i + 1 < v.items.size() ? ",\n" : "\n";
        }
        out += pad + ']';
      }
      break;
    }
    case Value::Kind::Object: {
      if (v.members.empty()) {
        out += "{}";
        break;
      }
      out += "{\n";
      // Members keep their stored order, and repeated names are written as they stand.
      for (std::size_t i = 0; i < v.members.size(); ++i) {
        out += inner;
        writeString(out, v.members[i].first);
        out += ": ";
        write(out, v.members[i].second, indent + 1);
        out += i + 1 < v.members.size() ? ",\n" : "\n";
      }
      out += pad + '}';
      break;
    }
  }
}

}  // namespace

std::string serialize(const Value& value) {
  std::string out;
  write(out, value, 0);
  out += '\n';
  return out;
}

}  // namespace ofxhost::json
