// Native only: the browser build has no shared libraries to open.
#ifndef __EMSCRIPTEN__

#include "engine/media/module_loader.h"

#include <dlfcn.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace {

struct Loaded {
  const void* entry = nullptr;
  std::string error;  // why there is none
};

std::vector<std::filesystem::path> Places(const char* fileName) {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back(exe.parent_path() / fileName);
  // Then the folders the dynamic loader searches for the program's own libraries, its run path
  // first. dlopen of a bare name would search them only when the program itself calls it: a
  // sanitizer's dlopen interceptor makes its runtime the caller, and the program's run path is
  // then not searched.
  if (void* program = dlopen(nullptr, RTLD_NOW)) {
    Dl_serinfo size{};
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size > 0) {
      std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
      auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
      *info = size;
      if (dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0 &&
          dlinfo(program, RTLD_DI_SERINFO, info) == 0)
        for (unsigned i = 0; i < info->dls_cnt; ++i)
          if (info->dls_serpath[i].dls_name && *info->dls_serpath[i].dls_name)
            places.push_back(std::filesystem::path(info->dls_serpath[i].dls_name) / fileName);
    }
    dlclose(program);
  }
  return places;
}

Loaded Load(const char* fileName, const char* entryName, int version) {
  Loaded m;
  std::vector<std::filesystem::path> places = Places(fileName);
  // Then the bare name: the dynamic loader looks in the program's run path, which points at
  // the build folder for the programs built with the engine and at the package's module
  // folder for a game built against the installed package.
  places.emplace_back(fileName);
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    if (place.has_parent_path() && !std::filesystem::is_regular_file(place, ec)) continue;
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && !place.has_parent_path()) {
      dlerror();  // not on the run path either: the message below says where it was looked for
      continue;
    }
    if (!handle) {
      const char* why = dlerror();
      m.error = "cannot load " + place.string() + ": " + (why ? why : "unknown error");
      continue;
    }
    const void* entry = dlsym(handle, entryName);
    if (!entry || *static_cast<const int*>(entry) != version) {
      m.error = place.string() + " is not the module of this build";
      dlclose(handle);
      continue;
    }
    m.entry = entry;
    m.error.clear();
    return m;
  }
  if (m.error.empty())
    m.error = std::string(fileName) + " was not found beside the executable or on its run path";
  return m;
}

}  // namespace

const void* LoadModuleEntry(const char* fileName, const char* entryName, int version,
                            std::string& error) {
  // One table per module for the whole process: read-only once loaded, so the worlds of
  // several threads share it; the lock only orders the first loads.
  static std::mutex mutex;
  static std::map<std::string, Loaded> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded.find(fileName);
  if (it == loaded.end()) it = loaded.emplace(fileName, Load(fileName, entryName, version)).first;
  if (!it->second.entry) error = it->second.error;
  return it->second.entry;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
