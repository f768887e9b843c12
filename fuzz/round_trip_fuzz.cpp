// Text -> value -> FloatToStr -> value: the written text reads back as a value that writes the
// same text again and reads back as the same value. The one exception is inherent to 15-digit
// texts: a text just below the smallest normal value reads back as a subnormal, written "0".
#include <cmath>

#include "fuzz_support.h"
#include "linearium.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char separator;
  const std::string text = TakeSeparator(data, size, separator);
  linearium::SetDecimalSeparator(separator);
  linearium::Extended first;
  if (!linearium::TryStrToFloat(text, first)) return 0;
  const std::string written = linearium::FloatToStr(first);
  linearium::Extended second;
  FUZZ_CHECK(linearium::TryStrToFloat(written, second));
  const std::string rewritten = linearium::FloatToStr(second);
  if (std::fpclassify(second) == FP_SUBNORMAL) {
    FUZZ_CHECK(rewritten == "0");
    return 0;
  }
  FUZZ_CHECK(rewritten == written);
  linearium::Extended third;
  FUZZ_CHECK(linearium::TryStrToFloat(rewritten, third));
  FUZZ_CHECK(third == second);
  return 0;
}
