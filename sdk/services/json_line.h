#pragma once
// A JSON line built into one reused buffer: the service clients describe each call they
// receive with it, so that once the buffer has grown to the longest line seen, writing a line
// allocates nothing. Fields appear in the order they are added.
//
//   line.Begin("LogEvent");
//   line.Text("name", name);
//   line.BeginArray("parameters"); ... line.EndArray();
//   std::string_view text = line.End();   // {"op":"LogEvent","name":...}
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::services {

class JsonLine {
 public:
  /// Clears the buffer and opens the object with its first field, "op": `op`.
  void Begin(std::string_view op);
  /// Closes the object; the view stays valid until the next Begin.
  std::string_view End();

  /// A field of the current object; inside an array the key is ignored and the value is the
  /// next element.
  void Text(std::string_view key, std::string_view value);
  void Integer(std::string_view key, std::int64_t value);
  /// Reals always carry a decimal point or exponent, so readers keep them apart from integers;
  /// NaN and infinities, which JSON cannot hold, are written as null.
  void Real(std::string_view key, double value);
  /// A float in its own shortest form (0.1f writes 0.1, not its double expansion).
  void Real(std::string_view key, float value);
  void Bool(std::string_view key, bool value);
  void Null(std::string_view key);

  void BeginObject(std::string_view key);
  void EndObject();
  void BeginArray(std::string_view key);
  void EndArray();

  std::string_view view() const { return {data_.get(), size_}; }

 private:
  void Key(std::string_view key);
  void Quoted(std::string_view text);
  /// Room for `extra` more bytes; returns where they go.
  char* Room(std::size_t extra);
  void Put(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Put(std::string_view text);
  template <class T>
  void WriteReal(std::string_view key, T value);

  bool InArray() const { return depth_ < 64 && ((arrayMask_ >> depth_) & 1u) != 0; }
  void Open(bool array);
  void Close();

  // A plain buffer rather than a std::string: the writers reserve once per field and then
  // store bytes without a capacity check per byte.
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool needComma_ = false;
  int depth_ = 0;                // 0: the line's own object
  std::uint64_t arrayMask_ = 0;  // bit d set: level d is an array
};

/// Writes `text` as a JSON string body (no quotes) onto `out`: quotes, backslashes and control
/// characters escaped, and bytes that are not valid UTF-8 replaced by U+FFFD so every line
/// stays readable by strict parsers.
void AppendJsonEscaped(std::string& out, std::string_view text);

/// The safe form of a secret for files and logs: "****" followed by its last 4 characters, or
/// just "****" when it is 8 characters or shorter (the tail would give away too much of it).
std::string MaskSecret(std::string_view secret);

}  // namespace engine::services
