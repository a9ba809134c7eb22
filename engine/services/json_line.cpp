/*
 * Builds one JSON object as text in a reused buffer. Begin clears it and writes the op member, the
 * value writers append through Key, which places commas and names, and End adds the last brace and
 * returns a view that holds only until the buffer next changes. needComma_, depth_ and arrayMask_
 * carry the nesting between calls, so containers must be closed innermost first, and before End.
 */
#include "engine/services/json_line.h"

#include <charconv>
#include <cmath>

namespace engine::services {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  std::size_t n;
  // The smallest code point that needs n bytes: C0 AF decodes to 0x2F, below 0x80, so it is
  // refused as overlong.
  std::uint32_t min;
  std::uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    min = 0x80;
    cp = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    min = 0x800;
    cp = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    min = 0x10000;
    cp = c & 0x07u;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    unsigned char d = byte(i + k);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      std::size_t n = Utf8Length(text, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";
        // Skipping a single byte lets a valid character right after the bad one survive.
        ++i;
      } else {
        out.append(text.data() + i, n);
        i += n;
      }
      continue;
    }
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
        if (u < 0x20 || u == 0x7F) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += c;
        }
    }
    ++i;
  }
}

std::string MaskSecret(std::string_view secret) {
  std::string out = "****";
  // Nine characters or more show their last four; for shorter secrets that would reveal half or
  // more, so they give only the stars.
  if (secret.size() > 8) out.append(secret.substr(secret.size() - 4));
  return out;
}

void JsonLine::Begin(std::string_view op) {
  buffer_.clear();
  buffer_ += '{';
  needComma_ = false;
  depth_ = 0;
  arrayMask_ = 0;
  Text("op", op);
}

std::string_view JsonLine::End() {
  buffer_ += '}';
  needComma_ = true;
  return buffer_;
}

void JsonLine::Key(std::string_view key) {
  if (needComma_) buffer_ += ',';
  needComma_ = true;
  // Array elements have no name, so the key is dropped once the comma is placed.
  if (InArray()) return;
  Quoted(key);
  buffer_ += ':';
}

void JsonLine::Quoted(std::string_view text) {
  buffer_ += '"';
  AppendJsonEscaped(buffer_, text);
  buffer_ += '"';
}

void JsonLine::Text(std::string_view key, std::string_view value) {
  Key(key);
  Quoted(value);
}

void JsonLine::Integer(std::string_view key, std::int64_t value) {
  Key(key);
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, value);
  buffer_.append(digits, r.ptr);
}

void JsonLine::Real(std::string_view key, double value) {
  WriteReal(key, value);
}
// Kept apart from double so that to_chars picks the shortest digits for a float: 0.1f prints 0.1,
// not 0.10000000149011612.
void JsonLine::Real(std::string_view key, float value) {
  WriteReal(key, value);
}

template <class T>
void JsonLine::WriteReal(std::string_view key, T value) {
  Key(key);
  // JSON has no NaN or infinity.
  if (!std::isfinite(value)) {
    buffer_ += "null";
    return;
  }
  char digits[32];
  auto r = std::to_chars(digits, digits + sizeof digits, value);
  std::string_view shown(digits, static_cast<std::size_t>(r.ptr - digits));
  buffer_ += shown;
  // to_chars writes 3.0 as 3, and the suffix keeps it recognisable as a real; 1e+20 has an e and
  // stays as it is.
  if (shown.find_first_of(".e") == std::string_view::npos) buffer_ += ".0";
}

void JsonLine::Bool(std::string_view key, bool value) {
  Key(key);
  buffer_ += value ? "true" : "false";
}

void JsonLine::Null(std::string_view key) {
  Key(key);
  buffer_ += "null";
}

void JsonLine::Open(bool array) {
  buffer_ += array ? '[' : '{';
  needComma_ = false;
  ++depth_;
  if (depth_ < 64) {
    if (array) {
      arrayMask_ |= (std::uint64_t{1} << depth_);
    } else {
      // An array closed earlier at this depth may have left its bit set.
      arrayMask_ &= ~(std::uint64_t{1} << depth_);
    }
  }
}

void JsonLine::Close() {
  buffer_ += InArray() ? ']' : '}';
  // The closed container is itself a member, so its next sibling needs a comma.
  needComma_ = true;
  if (depth_ > 0) --depth_;
}

void JsonLine::BeginObject(std::string_view key) {
  Key(key);
  Open(false);
}

void JsonLine::EndObject() {
  Close();
}

void JsonLine::BeginArray(std::string_view key) {
  Key(key);
  Open(true);
}

void JsonLine::EndArray() {
  Close();
}

}  // namespace engine::services
