#include "engine/core/trace.h"

namespace engine {

Trace::~Trace() {
  Close();
}

bool Trace::Open(const std::filesystem::path& file) {
  Close();
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  out_ = std::fopen(file.string().c_str(), "w");
  if (!out_) {
    world_->log().Error("Cannot write the trace to '" + file.string() + "'.");
    return false;
  }
  return true;
}

void Trace::Close() {
  if (out_) std::fclose(out_);
  out_ = nullptr;
}

void Trace::Emit(std::string_view kind, const Fields& fields) {
  if (!enabled()) return;
  Fields line = Fields::object();
  line["frame"] = world_->time().frameCount;
  line["time"] = world_->time().time;
  line["kind"] = kind;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = line.dump();
  if (echo_) echo_(text);
  if (out_) {
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out_);
    // Each line reaches the file as it happens: a script following the trace of a window game
    // sees a screen when it is shown, and a killed process leaves every line it wrote.
    std::fflush(out_);
  }
  ++lines_;
}

void Trace::Write(std::string_view kind, const Fields& fields) {
  if (World* w = World::Current())
    if (Trace* t = w->FindService<Trace>()) t->Emit(kind, fields);
}

bool Trace::Enabled() {
  World* w = World::Current();
  Trace* t = w ? w->FindService<Trace>() : nullptr;
  return t && t->enabled();
}

}  // namespace engine
