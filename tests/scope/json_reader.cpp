// A small recursive-descent JSON reader for the tests.
#include "json_reader.h"

#include <cstdlib>

namespace Tessaro::Testing {

namespace {

// Reads a JSON text in one forward pass, filling a tree of values as it goes. The parse functions
// share the cursor at_: each starts on the first character of its construct and, on success,
// leaves the cursor just past the last one. Arrays and objects call back into parseValue for their
// contents, so nesting uses the call stack. A false result travels straight up to document, which
// is meant to run once per Reader.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  bool document(JsonValue& value) {
    if (!parseValue(value)) return false;
    skipSpace();
    // For "1 2" the cursor stops at offset 2 of 3, so the leftover 2 is reported as an error.
    return at_ == text_.size() || fail("text after the document");
  }
  const std::string& problem() const { return problem_; }

 private:
  // Only the first problem is kept, the one nearest the cause. The constant false lets callers
  // report and return in one statement.
  bool fail(const std::string& what) {
    if (problem_.empty()) problem_ = what + " at offset " + std::to_string(at_);
    return false;
  }
  void skipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  bool literal(const char* word) {
    const std::string w(word);
    // compare shortens the range at the end of the text, so a cut-off "tru" is a mismatch and not
    // an out-of-range read.
    if (text_.compare(at_, w.size(), w) != 0) return fail("unknown literal");
    at_ += w.size();
    return true;
  }

  bool parseValue(JsonValue& value) {
    skipSpace();
    if (at_ >= text_.size()) return fail("unexpected end");
    const char c = text_[at_];
    if (c == '{') return parseObject(value);
    if (c == '[') return parseArray(value);
    if (c == '"') {
      value.kind = JsonValue::Kind::String;
      return parseString(value.text);
    }
    if (c == 't' || c == 'f') {
      value.kind = JsonValue::Kind::Boolean;
      value.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    if (c == 'n') {
      value.kind = JsonValue::Kind::Null;
      return literal("null");
    }
    // Any other first character lands here, so a stray symbol is reported as "not a value".
    return parseNumber(value);
  }

  bool parseNumber(JsonValue& value) {
    const char* start = text_.c_str() + at_;
    char* end = nullptr;
    value.number = std::strtod(start, &end);
    if (end == start) return fail("not a value");
    value.kind = JsonValue::Kind::Number;
    // strtod tells where it stopped: for "12,3" end points at the comma and the cursor moves by 2.
    at_ += static_cast<std::size_t>(end - start);
    return true;
  }

  // Writes one code point as one to four UTF-8 bytes, six bits in each byte after the first. For
  // example 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
  static void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool hex4(unsigned& code) {
    if (at_ + 4 > text_.size()) return fail("short escape");
    code = static_cast<unsigned>(std::strtoul(text_.substr(at_, 4).c_str(), nullptr, 16));
    at_ += 4;
    return true;
  }

  bool parseString(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;  // UTF-8 passes through byte by byte
        continue;
      }
      // A backslash as the last character leaves the loop and ends as an unterminated string.
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          unsigned code = 0;
          if (!hex4(code)) return false;
          // Code points above 0xFFFF are written as two escapes, a high and a low surrogate. For
          // D83D and DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600.
          if (code >= 0xD800 && code < 0xDC00 && text_.compare(at_, 2, "\\u") == 0) {
            at_ += 2;
            unsigned low = 0;
            if (!hex4(low)) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, code);
          break;
        }
        default:
          out += e;
          break;  // \" \\ \/
      }
    }
    return fail("unterminated string");
  }

  bool parseArray(JsonValue& value) {
    value.kind = JsonValue::Kind::Array;
    ++at_;
    skipSpace();
    // Emptiness is tested only here, before the loop. After a comma the loop demands another
    // value, so "[1,]" fails.
    if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
    while (true) {
      // The element is created first and parsed in place. The reference stays valid because nested
      // parsing grows only the element's own vectors.
      value.items.emplace_back();
      if (!parseValue(value.items.back())) return false;
      skipSpace();
      if (at_ >= text_.size()) return fail("unterminated array");
      if (text_[at_] == ']') return ++at_, true;
      if (text_[at_++] != ',') return fail("expected ',' in array");
    }
  }

  bool parseObject(JsonValue& value) {
    value.kind = JsonValue::Kind::Object;
    ++at_;
    skipSpace();
    if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
    while (true) {
      skipSpace();
      if (at_ >= text_.size() || text_[at_] != '"') return fail("expected a key");
      std::string key;
      if (!parseString(key)) return false;
      skipSpace();
      if (at_ >= text_.size() || text_[at_++] != ':') return fail("expected ':'");
      // Repeated keys are not merged: each occurrence is appended as its own member.
      value.members.emplace_back(std::move(key), JsonValue{});
      if (!parseValue(value.members.back().second)) return false;
      skipSpace();
      if (at_ >= text_.size()) return fail("unterminated object");
      if (text_[at_] == '}') return ++at_, true;
      if (text_[at_++] != ',') return fail("expected ',' in object");
    }
  }

  // A reference, not a copy: the text must outlive the Reader.
  const std::string& text_;
  std::size_t at_ = 0;
  std::string problem_;
};

}  // namespace

const JsonValue* JsonValue::find(const std::string& key) const {
  // A linear search in document order, so the first of several equal keys wins. Values that are
  // not objects have no members and give nullptr.
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::optional<JsonValue> parseJson(const std::string& text, std::string& problem) {
  Reader reader(text);
  JsonValue value;
  if (!reader.document(value)) {
    // A partly filled value is dropped on failure, and problem is left untouched on success.
    problem = reader.problem();
    return std::nullopt;
  }
  return value;
}

}  // namespace Tessaro::Testing
