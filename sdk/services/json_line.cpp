#include "sdk/services/json_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// libc++ before 14 (the browser build's) has no floating-point std::to_chars; fmt gives the
// same shortest round-trip digits there.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define JSON_LINE_REALS_WITH_FMT 1
#include <fmt/format.h>
#endif

namespace engine::services {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  std::size_t n;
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

// Writes the escaped body of `text` at `out`, which has room for 6 bytes per input byte (the
// longest escape, \u00XX; U+FFFD takes 3), and returns the end. Texts are mostly plain
// printable ASCII: each run of bytes that need no escaping is copied in one go, and the loop
// stops only at the bytes that do (quotes, backslashes, control characters) and at the start
// of a multi-byte sequence, which is checked and copied whole.
char* EscapeInto(char* out, std::string_view text) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    std::size_t run = i;
    while (run < size) {
      auto u = static_cast<unsigned char>(data[run]);
      if (u < 0x20 || u >= 0x7F || u == '"' || u == '\\') break;
      ++run;
    }
    if (run > i) {
      std::memcpy(out, data + i, run - i);
      out += run - i;
      i = run;
      if (i == size) break;
    }
    char c = data[i];
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      std::size_t n = Utf8Length(text, i);
      if (n == 0) {
        std::memcpy(out, "\xEF\xBF\xBD", 3);
        out += 3;
        ++i;
      } else {
        std::memcpy(out, data + i, n);
        out += n;
        i += n;
      }
      continue;
    }
    *out++ = '\\';
    switch (c) {
      case '"':
        *out++ = '"';
        break;
      case '\\':
        *out++ = '\\';
        break;
      case '\n':
        *out++ = 'n';
        break;
      case '\r':
        *out++ = 'r';
        break;
      case '\t':
        *out++ = 't';
        break;
      default:  // the other control characters and DEL
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = kHex[u >> 4];
        *out++ = kHex[u & 0xF];
    }
    ++i;
  }
  return out;
}

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.resize(at + 6 * text.size());
  char* end = EscapeInto(out.data() + at, text);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string MaskSecret(std::string_view secret) {
  std::string out = "****";
  if (secret.size() > 8) out.append(secret.substr(secret.size() - 4));
  return out;
}

char* JsonLine::Room(std::size_t extra) {
  if (capacity_ - size_ < extra) {
    std::size_t grown = std::max(capacity_ * 2, size_ + extra);
    grown = std::max<std::size_t>(grown, 256);
    auto bigger = std::make_unique<char[]>(grown);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = grown;
  }
  return data_.get() + size_;
}

void JsonLine::Put(std::string_view text) {
  std::memcpy(Room(text.size()), text.data(), text.size());
  size_ += text.size();
}

void JsonLine::Begin(std::string_view op) {
  size_ = 0;
  Put('{');
  needComma_ = false;
  depth_ = 0;
  arrayMask_ = 0;
  Text("op", op);
}

std::string_view JsonLine::End() {
  Put('}');
  needComma_ = true;
  return view();
}

void JsonLine::Key(std::string_view key) {
  const bool comma = needComma_;
  needComma_ = true;
  if (InArray()) {
    if (comma) Put(',');
    return;
  }
  // ,"key":  (the escaped key is at most 6 bytes per byte)
  char* out = Room(6 * key.size() + 4);
  if (comma) *out++ = ',';
  *out++ = '"';
  out = EscapeInto(out, key);
  *out++ = '"';
  *out++ = ':';
  size_ = static_cast<std::size_t>(out - data_.get());
}

void JsonLine::Quoted(std::string_view text) {
  char* out = Room(6 * text.size() + 2);
  *out++ = '"';
  out = EscapeInto(out, text);
  *out++ = '"';
  size_ = static_cast<std::size_t>(out - data_.get());
}

void JsonLine::Text(std::string_view key, std::string_view value) {
  Key(key);
  Quoted(value);
}

void JsonLine::Integer(std::string_view key, std::int64_t value) {
  Key(key);
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, value);
  Put(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void JsonLine::Real(std::string_view key, double value) {
  WriteReal(key, value);
}
void JsonLine::Real(std::string_view key, float value) {
  WriteReal(key, value);
}

template <class T>
void JsonLine::WriteReal(std::string_view key, T value) {
  Key(key);
  if (!std::isfinite(value)) {
    Put("null");
    return;
  }
  char digits[32];
#ifdef JSON_LINE_REALS_WITH_FMT
  char* end = fmt::format_to_n(digits, sizeof digits, "{}", value).out;
#else
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
#endif
  std::string_view shown(digits, static_cast<std::size_t>(end - digits));
  Put(shown);
  if (shown.find_first_of(".e") == std::string_view::npos) Put(".0");
}

void JsonLine::Bool(std::string_view key, bool value) {
  Key(key);
  Put(value ? std::string_view("true") : std::string_view("false"));
}

void JsonLine::Null(std::string_view key) {
  Key(key);
  Put("null");
}

void JsonLine::Open(bool array) {
  Put(array ? '[' : '{');
  needComma_ = false;
  ++depth_;
  if (depth_ < 64) {
    if (array) {
      arrayMask_ |= (std::uint64_t{1} << depth_);
    } else {
      arrayMask_ &= ~(std::uint64_t{1} << depth_);
    }
  }
}

void JsonLine::Close() {
  Put(InArray() ? ']' : '}');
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
