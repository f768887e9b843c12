#include "exact/lazy_libraries.h"

#ifndef LINEARIUM_LAZY_EXACT

#include <gmp.h>

namespace linearium {

void LoadExactLibraries() {}
bool ExactLibrariesLoaded() { return true; }
const char* GmpVersion() { return gmp_version; }

}  // namespace linearium

#else

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

// Tables written by lazy_stubs.sh: for each entry point its name (as an offset into the
// names) and its library; the libraries' names; the table the entry points jump through.
extern "C" {
extern const std::uint64_t linearium_lazy_library_count;
extern const std::uint32_t linearium_lazy_name_at[];
extern const std::uint8_t linearium_lazy_library[];
extern const char linearium_lazy_names[];
extern const char linearium_lazy_sonames[];
extern void* linearium_lazy_table[];
void* linearium_lazy_bind(std::uint64_t index);
}

namespace linearium {
namespace {

std::once_flag loading;
std::atomic<bool> loaded{false};
std::vector<void*> handles;         // null for a library that failed to load
std::vector<std::string> failures;  // why, for each that failed

// Without its libraries the program cannot compute: it says which is missing and stops, as
// the dynamic loader would have at start-up.
[[noreturn]] void Missing(const char* what) {
  std::fprintf(stderr, "linearium: %s\n", what);
  std::abort();
}

void Load() {
  const char* soname = linearium_lazy_sonames;
  for (std::uint64_t i = 0; i < linearium_lazy_library_count; ++i) {
    // Each library with its own dependencies, kept out of the global scope so nothing loaded
    // later finds its names first. One that fails matters only if a function of its is called.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    const char* why = handle == nullptr ? dlerror() : nullptr;
    handles.push_back(handle);
    failures.emplace_back(why != nullptr ? why : soname);
    while (*soname != '\0') ++soname;
    ++soname;
  }
  loaded.store(true, std::memory_order_release);
}

}  // namespace

void LoadExactLibraries() { std::call_once(loading, Load); }

bool ExactLibrariesLoaded() { return loaded.load(std::memory_order_acquire); }

const char* GmpVersion() {
  LoadExactLibraries();
  // The version is a variable, which an entry point cannot stand for: it is looked up.
  for (void* handle : handles) {
    if (handle == nullptr) continue;
    if (void* version = dlsym(handle, "__gmp_version")) return *static_cast<const char**>(version);
  }
  return "?";
}

}  // namespace linearium

// The first call through an entry point: the libraries load once, then the function's address
// is written where the entry point looks, so later calls go straight to it.
extern "C" void* linearium_lazy_bind(std::uint64_t index) {
  linearium::LoadExactLibraries();
  const std::uint8_t library = linearium_lazy_library[index];
  void* handle = linearium::handles[library];
  if (handle == nullptr) linearium::Missing(linearium::failures[library].c_str());
  void* function = dlsym(handle, linearium_lazy_names + linearium_lazy_name_at[index]);
  if (function == nullptr) linearium::Missing(dlerror());
  __atomic_store_n(&linearium_lazy_table[index], function, __ATOMIC_RELEASE);
  return function;
}

#endif
