// StrToFloat on any text: it either gives a finite value or raises exactly its conversion
// error, and the throwing and non-throwing forms agree.
#include <cmath>

#include "fuzz_support.h"
#include "linearium.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char separator;
  const std::string text = TakeSeparator(data, size, separator);
  linearium::SetDecimalSeparator(separator);
  linearium::Extended quiet = 0;
  const bool valid = linearium::TryStrToFloat(text, quiet);
  try {
    const linearium::Extended value = linearium::StrToFloat(text);
    FUZZ_CHECK(valid);
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(value == quiet && std::signbit(value) == std::signbit(quiet));
  } catch (const linearium::EConvertError& e) {
    FUZZ_CHECK(!valid);
    FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid floating point value");
  }
  return 0;
}
