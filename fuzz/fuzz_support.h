#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The first byte of a fuzz input chooses the decimal separator; the rest is the text.
inline std::string TakeSeparator(const std::uint8_t* data, std::size_t size, char& separator) {
  separator = size > 0 && (data[0] & 1) ? ',' : '.';
  return size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
}

// Stops the fuzzer with a message when a property fails.
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "property failed: %s at %s:%d\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (0)
