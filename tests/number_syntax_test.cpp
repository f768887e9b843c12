/*
 * Runs ParseNumberText over two tables of texts: those in the first must be accepted and are
 * compared piece by piece, those in the second must be refused. The digits are compared as
 * strings, not as a value, so leading and trailing zeros have to survive the parse. A new
 * NumberText is made for each text, so no piece can carry over from the case before.
 */
#include "workspace/number_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace linearium {
namespace {

// Where the syntax check stops and what it takes: every piece of each accepted text.
TEST(NumberSyntax, AcceptedTextsAndTheirPieces) {
  struct Case {
    const char* text;
    char separator;
    bool negative;
    const char* integer_digits;
    const char* fraction_digits;
    int exponent;
  };
  const Case cases[] = {
      {"12", '.', false, "12", "", 0},
      {"  -12.5e3 ", '.', true, "12", "5", 3},
      {"+.5E-2", '.', false, "", "5", -2},
      {"5.", '.', false, "5", "", 0},
      {".", '.', false, "", "", 0},
      {"-.", '.', true, "", "", 0},
      {"1e", '.', false, "1", "", 0},
      {"1E+", '.', false, "1", "", 0},
      {"1,25", ',', false, "1", "25", 0},
      {"007.0100", '.', false, "007", "0100", 0},
      {"1E499", '.', false, "1", "", 499},
      {"1E4999", '.', false, "1", "", 4999},  // the digit that passes 500 is the last taken
      {"1E-0004999", '.', false, "1", "", -4999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NumberText number;
    // A refused text ends the whole test here, since its pieces would mean nothing.
    ASSERT_TRUE(ParseNumberText(c.text, c.separator, number));
    EXPECT_EQ(number.negative, c.negative);
    EXPECT_EQ(number.integer_digits, c.integer_digits);
    EXPECT_EQ(number.fraction_digits, c.fraction_digits);
    EXPECT_EQ(number.exponent, c.exponent);
  }
}

TEST(NumberSyntax, RejectedTexts) {
  struct Case {
    const char* name;
    // A std::string, because "nul_inside" needs its length of 2: as a C string it would end after
    // the "1".
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"spaces_only", "   "},
      {"sign_only", "-"},
      {"exponent_only", "E5"},
      {"inner_space", "1 000"},
      {"other_separator", "1,5"},
      {"two_separators", "1.2.3"},
      {"space_after_sign", "- 5"},
      {"space_before_exponent", "1 E5"},
      {"tab", "\t1"},
      {"word", "INF"},
      {"exponent_past_500", "1E5000"},
      {"two_signs", "+-1"},
      {"exponent_sign_twice", "1E+-2"},
      {"nul_inside", std::string("1\0", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NumberText number;
    // Only the verdict is checked; what number holds after a refusal is left open.
    EXPECT_FALSE(ParseNumberText(c.text, '.', number));
  }
}

}  // namespace
}  // namespace linearium
