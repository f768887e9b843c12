/*
 * Pins down how text and numbers are converted into each other, and how arithmetic errors and
 * error boxes are worded. Tables of text and expected result drive the conversion tests, which run
 * once under each of two process locales; the fixture sets the locale and the decimal separator,
 * both global state, and puts them back afterwards. The last tests feed seeded random numbers and
 * texts to the fast conversion code and demand the digits, value and sign that the C library
 * gives.
 */
#include <gtest/gtest.h>
#include <locale.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "test_support.h"
#include "workspace/decimal.h"
#include "workspace/number_syntax.h"

namespace linearium {
namespace {

using testing::ExpectThrowMessage;

// Prints LDBL_MAX in full, with no radix character, so the digits do not depend on the process
// locale.
std::string LargestDigits() {
  // With LDBL_MAX near 1.19E4932 the text has 4933 digits, which fit here together with the
  // terminating NUL.
  char buffer[5000];
  std::snprintf(buffer, sizeof buffer, "%.0Lf", LDBL_MAX);
  return buffer;
}

struct FloatCase {
  const char* name;
  std::string text;
  // Compared for exact equality, so fractional literals in the table need the L suffix: 0.1
  // without it is rounded to double first and differs from 0.1L in the low bits.
  Extended value;
};

// Covers the edges of what is accepted. An exponent mark without digits counts as exponent 0, so
// "1e+" is 1, and a separator without digits is a zero that keeps its sign. Results too small to
// represent become 0 without an error. The 4933 digits of LDBL_MAX written after "0." with E4933
// shift back to exactly LDBL_MAX.
const std::vector<FloatCase>& AcceptedFloats() {
  static const std::vector<FloatCase> cases = {
      {"spaces_around", "  12  ", 12},
      {"sign_and_fraction_only", "+.5", 0.5L},
      {"trailing_separator", "5.", 5},
      {"leading_zeros", "007", 7},
      {"negative_exponent", "1E-3", 1E-3L},
      {"exponent_without_digits", "1E", 1},
      {"exponent_sign_without_digits", "1e+", 1},
      {"small_e", "2e3", 2000},
      {"lone_separator", ".", 0},
      {"minus_separator", "-.", -0.0L},
      {"minus_zero", "-0", -0.0L},
      {"tenth", "0.1", 0.1L},
      {"exponent_500", "1E500", 1E500L},
      {"exponent_leading_zeros_to_500", "1E0500", 1E500L},
      {"near_largest", "1E4931", 1E4931L},
      {"subnormal", "1E-4940", 1E-4940L},
      {"below_subnormal", "1E-4999", 0},
      {"largest_rounded_down", "1.189731495357231765E4932", LDBL_MAX},
      {"largest_digits_as_fraction", "0." + LargestDigits() + "E4933", LDBL_MAX},
      {"largest_digits_whole", LargestDigits(), LDBL_MAX},
  };
  return cases;
}

struct RejectCase {
  const char* name;
  std::string text;
};

// Some texts are refused although their value would fit. "1E-4999" reads as 0, but "1E-5000" is an
// error. The digits are also judged as one whole number before the separator is applied: LDBL_MAX
// followed by ".0" makes a digit string ten times too large, and "0.0", those digits and "1E-5"
// fails too, though its value is only about 1.2E-7.
const std::vector<RejectCase>& RejectedFloats() {
  static const std::vector<RejectCase> cases = {
      {"empty", ""},
      {"spaces_only", "   "},
      {"lone_minus", "-"},
      {"lone_plus", "+"},
      {"exponent_only", "E5"},
      {"space_inside", "1 000"},
      {"other_separator", "1,5"},
      {"second_separator", "1.2.3"},
      {"space_after_sign", "- 5"},
      {"space_before_exponent", "1 E5"},
      {"leading_tab", "\t1"},
      {"trailing_tab", "1\t"},
      {"too_large", "1E4933"},
      {"just_above_largest", "1.18973149535723176503E4932"},
      {"digit_after_exponent_500", "1E5000"},
      {"digit_after_negative_exponent_500", "1E-5000"},
      {"mantissa_digits_above_largest", LargestDigits() + ".0"},
      {"mantissa_digits_above_largest_small_exponent", "0.0" + LargestDigits() + "1E-5"},
      {"word_inf", "INF"},
      {"word_nan", "NAN"},
      {"hex", "0x10"},
      {"trailing_garbage", "12a"},
      {"cyrillic", "один"},
      {"nul_inside", std::string("1\0", 2)},
  };
  return cases;
}

struct FormatCase {
  const char* name;
  Extended value;
  const char* text;
};

// Expected output has at most 15 significant digits, in plain notation from 0.0001 up to but not
// including 1E15 and in scientific notation outside that. The notation is chosen after rounding:
// 999999999999999.4 stays plain, while 999999999999999.5 rounds up and becomes "1E15". The
// "rounded_twice" case fixes rounding to 18 digits first: 1.000000000000004999999 becomes
// 1.00000000000000500 and then 1.00000000000001, where a single rounding would give 1. Subnormal
// values and negative zero print as "0".
const std::vector<FormatCase>& Formats() {
  static const std::vector<FormatCase> cases = {
      {"zero", 0, "0"},
      {"negative_zero", -0.0L, "0"},
      {"third", 1.0L / 3, "0.333333333333333"},
      {"two_thirds", 2.0L / 3, "0.666666666666667"},
      {"seventh", 1.0L / 7, "0.142857142857143"},
      {"one_and_half", 1.5L, "1.5"},
      {"hundred", 100, "100"},
      {"negative_two", -2, "-2"},
      {"ten_to_14", 1E14L, "100000000000000"},
      {"ten_to_15_minus_1", 1E15L - 1, "999999999999999"},
      {"ten_to_15", 1E15L, "1E15"},
      {"just_below_1e15_rounds_down", 999999999999999.4L, "999999999999999"},
      {"just_below_1e15_rounds_up", 999999999999999.5L, "1E15"},
      {"ten_to_16_minus_1", 1E16L - 1, "1E16"},
      {"ten_to_20", 1E20L, "1E20"},
      {"eighteen_digits", 123456789012345678.0L, "1.23456789012346E17"},
      {"ten_thousandth", 0.0001L, "0.0001"},
      {"small_fixed", 0.00012345L, "0.00012345"},
      {"hundred_thousandth", 0.00001L, "1E-5"},
      {"negative_scientific", -0.00000000025L, "-2.5E-10"},
      {"carry_into_fixed_range", 0.0000999999999999999999L, "0.0001"},
      {"rounded_twice", 1.000000000000004999999L, "1.00000000000001"},
      {"largest", LDBL_MAX, "1.18973149535723E4932"},
      {"smallest_normal", LDBL_MIN, "3.36210314311209E-4932"},
      {"subnormal", LDBL_TRUE_MIN, "0"},
      {"negative_subnormal", -LDBL_TRUE_MIN * 1000, "0"},
  };
  return cases;
}

// Every conversion must give the same results whatever the process locale is, since the
// window toolkit sets it from the environment.
class ConvertUnderProcessLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // setlocale returns null for a locale that is not installed. The fatal assertion then keeps
    // the test body from running under the wrong locale.
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
        << GetParam() << " is not installed; the project's set-up generates it";
    // The separator is a setting apart from the process locale, so the tables written with "."
    // hold under the Russian locale as well.
    SetDecimalSeparator('.');
  }
  // Both settings outlive a test, and CommaSeparator leaves a comma behind; without this reset,
  // later tests in the same process would read "0.1" differently.
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    SetDecimalSeparator('.');
  }
};

TEST_P(ConvertUnderProcessLocale, StrToFloatAccepts) {
  for (const FloatCase& c : AcceptedFloats()) {
    SCOPED_TRACE(c.name);
    // No case in the table expects -1, so a value left unassigned cannot pass.
    Extended value = -1;
    ASSERT_NO_THROW(value = StrToFloat(c.text));
    EXPECT_EQ(value, c.value);
    // -0.0 compares equal to 0, so only the sign bit tells "-0" from "0".
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

TEST_P(ConvertUnderProcessLocale, StrToFloatRejectsWithWholeTextInMessage) {
  for (const RejectCase& c : RejectedFloats()) {
    SCOPED_TRACE(c.name);
    ExpectThrowMessage<EConvertError>([&] { StrToFloat(c.text); },
                                      "'" + c.text + "' is not a valid floating point value");
    Extended value;
    EXPECT_FALSE(TryStrToFloat(c.text, value));
  }
}

TEST_P(ConvertUnderProcessLocale, FloatToStrWritesGeneralFormat) {
  for (const FormatCase& c : Formats()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FloatToStr(c.value), c.text);
  }
  // The binary sum is not exactly 0.3; rounding to 15 digits hides the remainder.
  EXPECT_EQ(FloatToStr(StrToFloat("0.1") + StrToFloat("0.2")), "0.3");
}

TEST_P(ConvertUnderProcessLocale, CommaSeparator) {
  // The separator in force replaces the dot instead of joining it: "1.5" is now an error. In "
  // -,25E1 " the outer spaces are dropped and -0.25 times 10 gives -2.5.
  SetDecimalSeparator(',');
  EXPECT_EQ(StrToFloat("1,5"), 1.5L);
  EXPECT_EQ(StrToFloat(" -,25E1 "), -2.5L);
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
  EXPECT_EQ(FloatToStr(1.5L), "1,5");
  EXPECT_EQ(FloatToStr(-0.00000000025L), "-2,5E-10");
  EXPECT_EQ(FloatToStr(0.0001L), "0,0001");
}

INSTANTIATE_TEST_SUITE_P(Locales, ConvertUnderProcessLocale, ::testing::Values("C", "ru_RU.UTF-8"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, which
                           // "ru_RU.UTF-8" does not satisfy. The std::string makes this a
                           // comparison of contents; two const char* would compare addresses.
                           return std::string(info.param == std::string("C") ? "C" : "Russian");
                         });

TEST(DecimalSeparatorOfLocale, OneCharacterRadixOrDot) {
  EXPECT_EQ(DecimalSeparatorOfLocale("C"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("C.UTF-8"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("ru_RU.UTF-8"), ',');
  EXPECT_EQ(DecimalSeparatorOfLocale("no_SUCH.locale"), '.');
}

// Start-up reads the user's environment, as LANG or LC_ALL give it.
TEST(DecimalSeparatorOfLocale, FromTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string previous = saved ? saved : "";
  // LC_ALL overrides LANG and the other LC_ variables, so the outcome does not depend on how the
  // machine is configured.
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(DecimalSeparatorOfLocale(""), ',');
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(DecimalSeparatorOfLocale(""), '.');
  // An unset variable is restored as unset, not as an empty one.
  if (saved)
    setenv("LC_ALL", previous.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

// Decimal input must fit in 32 signed bits, while hexadecimal input gives the bit pattern:
// "$FFFFFFFF" is -1 and "$80000000" is INT_MIN. Leading zeros do not count towards the eight
// hexadecimal digits, so the nine digits of "$000000010" still give 16.
TEST(StrToInt, Accepts) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {" 12", 12},
      {"+7", 7},
      {"-0", 0},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$10", 16},
      {"0x1F", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"0X1F", 31},
      {"$FFFFFFFF", -1},
      {"$80000000", INT_MIN},
      {"$000000010", 16},
      {"  $a", 10},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToInt(text), value);
  }
}

// Unlike StrToFloat, StrToInt refuses trailing spaces. A sign may not precede a hexadecimal
// prefix, and "$100000000" needs a 33rd bit.
TEST(StrToInt, RejectsWithWholeTextInMessage) {
  for (const std::string text :
       {"",     " ",    "12 ", "2147483648", "-2147483649", "$100000000",
        "-$10", "+0x1", "0x",  "$",          "x",           "3.0",
        "1,0",  "abc",  "+",   "-",          "1-",          "99999999999999999999",
        "\t1",  "1e3"}) {
    SCOPED_TRACE(text);
    ExpectThrowMessage<EConvertError>([&] { StrToInt(text); },
                                      "'" + text + "' is not a valid integer value");
  }
}

TEST(Arithmetic, ErrorsAtTheOperationThatMeetsThem) {
  // Each is in range alone, but their products and quotient are not: huge * huge and huge / tiny
  // are 1E8000, far above LDBL_MAX, and tiny * tiny is 1E-8000, which becomes 0.
  const Extended huge = 1E4000L, tiny = 1E-4000L;
  ExpectThrowMessage<EOverflow>([&] { Mul(huge, huge); }, "Floating point overflow");
  ExpectThrowMessage<EOverflow>([&] { Add(LDBL_MAX, LDBL_MAX); }, "Floating point overflow");
  ExpectThrowMessage<EOverflow>([&] { Sub(-LDBL_MAX, LDBL_MAX); }, "Floating point overflow");
  ExpectThrowMessage<EOverflow>([&] { Div(huge, tiny); }, "Floating point overflow");
  ExpectThrowMessage<EZeroDivide>([&] { Div(1, 0); }, "Floating point division by zero");
  ExpectThrowMessage<EZeroDivide>([&] { Div(-1, -0.0L); }, "Floating point division by zero");
  // Zero over zero is reported as an invalid operation, not as a division by zero.
  ExpectThrowMessage<EInvalidOp>([&] { Div(0, 0); }, "Invalid floating point operation");
  EXPECT_EQ(Mul(tiny, tiny), 0);  // underflow passes silently
  EXPECT_EQ(Div(1, 3), 1.0L / 3);
}

TEST(ErrorBox, TextGetsFullStopAfterLetterOrDigit) {
  EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorBoxText("'abc' is not a valid floating point value"),
            "'abc' is not a valid floating point value.");
  EXPECT_EQ(ErrorBoxText("ends in 7"), "ends in 7.");
  EXPECT_EQ(ErrorBoxText("already."), "already.");
  EXPECT_EQ(ErrorBoxText("bang!"), "bang!");
  EXPECT_EQ(ErrorBoxText("dash-"), "dash-");
  EXPECT_EQ(ErrorBoxText(""), "");
  // The last letter takes two bytes in UTF-8, so the test for a letter has to look at the whole
  // character, not at the final byte.
  EXPECT_EQ(ErrorBoxText("НЕ ШАЛИ"), "НЕ ШАЛИ.");
}

// The title is the last path component up to its first dot, so "My.Calc.exe" gives "My" and the
// dot in the directory "/a.b" has no effect. In an all-capitals name the letters after the first
// become lower case.
TEST(ErrorBox, TitleFromProgramFileName) {
  EXPECT_EQ(ErrorBoxTitle("/usr/local/bin/linearium"), "linearium");
  EXPECT_EQ(ErrorBoxTitle("/opt/LINEARIUM.exe"), "Linearium");
  EXPECT_EQ(ErrorBoxTitle("My.Calc.exe"), "My");
  EXPECT_EQ(ErrorBoxTitle("/a.b/Prog"), "Prog");
}

}  // namespace
}  // namespace linearium

namespace linearium {
namespace {

// The fast paths under the conversions must give exactly what the C library gives.
TEST(FastConversionPaths, DigitsAgreeWithTheCLibraryOverTheWholeRange) {
  // A fixed seed makes a failure repeatable.
  std::mt19937_64 random(99);
  // Hand-picked edges. Among the ties, 1000000000000000005 keeps its even 18th digit 0, while
  // 1000000000000000015 goes from 1 up to 2. 999999999999999999.5 carries through all 18 nines, so
  // the exponent has to grow as well.
  std::vector<Extended> values = {1,
                                  9.5L,
                                  1e17L,
                                  1e18L,
                                  1e-10L,
                                  1.7e38L,
                                  1e38L,
                                  1000000000000000005.0L,  // ties at the 18th digit: to even
                                  1000000000000000015.0L,
                                  999999999999999999.5L,
                                  12345678901234567850.0L,
                                  0.1L,
                                  LDBL_MAX,
                                  LDBL_MIN};
  for (int i = 0; i < 200000; ++i) {
    const int exponent = static_cast<int>(random() % 300) - 150;  // mostly the exact range
    const Extended fraction = std::ldexp(static_cast<Extended>(random()), -64);
    // The mantissa lies between 0.5 and 1 with random low bits. Every tenth binary exponent is
    // multiplied by 100, reaching from -15000 to 14900, still within the normal range.
    values.push_back(std::ldexp(0.5L + fraction / 2, i % 10 == 0 ? exponent * 100 : exponent));
    values.push_back(static_cast<Extended>(random() % 10000000) / 1000);  // typed-in numbers
  }
  for (Extended v : values) {
    // The digit functions are compared on positive normal values only; the typed-in numbers can
    // come out as 0 and are skipped here.
    if (v <= 0 || !std::isnormal(v)) continue;
    const auto fast = decimal::ToDigits18(v);
    const auto library = decimal::ToDigits18ByLibrary(v);
    ASSERT_EQ(std::string(fast.digits, 18), std::string(library.digits, 18))
        << static_cast<double>(v);
    ASSERT_EQ(fast.exponent, library.exponent) << static_cast<double>(v);
  }
}

TEST(FastConversionPaths, ShortDecimalsAgreeWithStrtold) {
  std::mt19937_64 random(7);
  // strtold follows the process locale for its radix character, so the reference conversion gets a
  // "C" locale of its own.
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  for (int i = 0; i < 200000; ++i) {
    // Up to 22 digits, more than a 64-bit integer can hold, so long digit strings are compared as
    // well as short ones.
    const int digits = 1 + static_cast<int>(random() % 22);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // The point can land at either end: three digits may become ".123" or "123.".
    const int point = static_cast<int>(random() % (digits + 1));
    text.insert(text.begin() + point, '.');
    if (random() % 2) text += "E" + std::to_string(static_cast<int>(random() % 80) - 40);
    if (random() % 2) text.insert(text.begin(), '-');
    const Extended expected = strtold_l(text.c_str(), nullptr, c_locale);
    const Extended value = StrToFloat(text);
    ASSERT_EQ(value, expected) << text;
    ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
  }
  freelocale(c_locale);
}

// Texts as people type them around the common form: spaces, "+", leading zeros, "e", runs of
// digits across the eight-byte steps. The value must be strtold's on the bare number, and a
// text is accepted exactly when the syntax check accepts it.
TEST(FastConversionPaths, TypedVariantsAgreeWithStrtoldAndTheSyntax) {
  std::mt19937_64 random(11);
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const char pieces[] = "0123456789 .+-eE";
  for (int i = 0; i < 200000; ++i) {
    std::string number;
    const int digits = static_cast<int>(random() % 21);
    for (int d = 0; d < digits; ++d) number += static_cast<char>('0' + random() % 10);
    if (random() % 3 == 0) number.insert(0, std::string(random() % 12, '0'));
    if (random() % 2) number.insert(random() % (number.size() + 1), ".");
    if (random() % 3 == 0) number += (random() % 2 ? "e" : "E") + std::to_string(random() % 30);
    if (random() % 4 == 0) number.insert(0, random() % 2 ? "+" : "-");
    std::string text = std::string(random() % 3, ' ') + number + std::string(random() % 3, ' ');
    // About one text in eight gets a character overwritten, which produces stray signs, inner
    // spaces and second points that the syntax check may refuse.
    if (random() % 8 == 0)
      text[random() % (text.size() + 1 > 1 ? text.size() : 1)] =
          pieces[random() % (sizeof pieces - 1)];
    NumberText parsed;
    Extended value = 0;
    const bool accepted = TryStrToFloat(text, value);
    if (!ParseNumberText(text, '.', parsed)) {
      ASSERT_FALSE(accepted) << "'" << text << "'";
      continue;
    }
    // Rebuilds the number from its parsed parts, without spaces or "+", so that strtold sees only
    // plain input: "-.5E2" becomes "-.5e2". The exponent is written even when it is 0.
    std::string bare(parsed.negative ? "-" : "");
    bare.append(parsed.integer_digits).append(".").append(parsed.fraction_digits);
    bare += "e" + std::to_string(parsed.exponent);
    // Without a digit strtold finds no number and would lose the minus sign, so the signed zero is
    // supplied here.
    const bool no_digits = parsed.integer_digits.empty() && parsed.fraction_digits.empty();
    const Extended expected = no_digits ? (parsed.negative ? -0.0L : 0.0L)  // "." and "-."
                                        : strtold_l(bare.c_str(), nullptr, c_locale);
    // Good syntax is refused only for a magnitude beyond the largest finite value.
    ASSERT_EQ(accepted, !std::isinf(expected)) << "'" << text << "'";
    if (!accepted) continue;
    ASSERT_EQ(value, expected) << "'" << text << "'";
    ASSERT_EQ(std::signbit(value), std::signbit(expected)) << "'" << text << "'";
  }
  freelocale(c_locale);
}

}  // namespace
}  // namespace linearium
