// StrToInt on any text, against a reference written another way: spaces, then a signed
// decimal or a prefixed hexadecimal, nothing after, within 32 bits.
#include <cctype>
#include <optional>

#include "fuzz_support.h"
#include "linearium.h"

namespace {

// Gives the value in 64 bits, or nothing where StrToInt has to raise its conversion error.
std::optional<std::int64_t> Reference(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  std::string rest = text.substr(i);
  int base = 10;
  bool negative = false;
  // A sign is looked for only when no prefix matched, so "$-1" and "-$1" both fail at the digit
  // check below.
  for (const char* prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.rfind(prefix, 0) == 0) {
      base = 16;
      rest = rest.substr(std::string(prefix).size());
      break;
    }
  }
  if (base == 10 && !rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest = rest.substr(1);
  }
  // Catches a prefix or sign with nothing after it, such as "$" or "+".
  if (rest.empty()) return std::nullopt;
  unsigned long long value = 0;
  for (char c : rest) {
    const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c))
                               : std::isdigit(static_cast<unsigned char>(c));
    if (!ok) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    // Checked before the multiplication, so value stays below 2^37 and a text of any length cannot
    // wrap it round; leading zeros pass.
    if (value > 0xFFFFFFFFull) return std::nullopt;
    value = value * base + digit;
  }
  if (base == 16) {
    if (value > 0xFFFFFFFFull) return std::nullopt;
    // Hexadecimal is read as a 32-bit pattern, so "$FFFFFFFF" gives -1 and "$80000000" the
    // smallest integer.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  const long long signed_value =
      negative ? -static_cast<long long>(value) : static_cast<long long>(value);
  // The two limits differ by sign: "-2147483648" passes both tests, while "2147483648" passes the
  // first and fails the second.
  if (value > 2147483648ull || signed_value > 2147483647LL) return std::nullopt;
  return signed_value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int64_t> expected = Reference(text);
  try {
    const std::int32_t value = linearium::StrToInt(text);
    FUZZ_CHECK(expected.has_value() && *expected == value);
  } catch (const linearium::EConvertError& e) {
    FUZZ_CHECK(!expected.has_value());
    FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid integer value");
  }
  return 0;
}
