// Hostile input at the limits: the largest grids full of very long texts, editor texts of
// thousands of digits, control characters and invalid UTF-8. Each ends in a clear error or a
// plain result, never a crash, and memory stays in proportion to the texts held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "test_support.h"

namespace linearium {
namespace {

using testing::ExpectThrowMessage;

// Resident memory of this process in bytes.
long ResidentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

class Hostile : public testing::StartedWorkspace {};

TEST_F(Hostile, LargestGridsOfVeryLongTexts) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "four gigabytes of texts under AddressSanitizer's shadow memory is too much";
#endif
  constexpr int kSize = kMaxGridSize;
  constexpr std::size_t kLength = 4000;
  const std::string number(kLength, '1');  // a valid number of 4,000 digits
  const std::string garbage = std::string(kLength - 1, '1') + "x";
  ws.SpinEdit1.SetText(std::to_string(kSize));
  ws.SpinEdit2.SetText(std::to_string(kSize));
  for (int c = 0; c < kSize; ++c)
    for (int r = 0; r < kSize; ++r) ws.StringGrid1.SetCells(c, r, r % 2 ? garbage : number);
  const long filled = ResidentBytes();

  Button2Click(ws);  // order 1000: refused
  EXPECT_EQ(ws.Memo1.text, messages::kDeterminantTooLarge);
  Button5Click(ws);  // more than 100: refused
  EXPECT_EQ(ws.Memo1.text, messages::kProductTooLarge);
  Button6Click(ws);  // the first operand moves into the result grid
  EXPECT_EQ(ws.StringGrid2.Cells(kSize - 1, kSize - 1), garbage);
  ExpectThrowMessage<EConvertError>([&] { Button6Click(ws); },
                                    "'" + garbage + "' is not a valid floating point value");
  EXPECT_EQ(ws.StringGrid2.Cells(0, 0), "1.11111111111111E3999");
  Button14Click(ws);  // above 100: silently nothing
  EXPECT_EQ(ws.StringGrid3.Cells(0, 0), "");
  EXPECT_LT(ResidentBytes(), filled + filled / 4) << "memory grew beyond the texts held";

  ws.SpinEdit1.SetText("1");  // the reset clears the old extent
  EXPECT_EQ(ws.StringGrid2.Cells(0, 1), "");
  EXPECT_EQ(ws.StringGrid1.Cells(kSize - 1, 0), "");
}

TEST_F(Hostile, LongNumbersInTheProductAndTheKernels) {
  const std::string huge(4000, '9');  // about 1E4000: times 1E2500 it overflows
  ws.SpinEdit1.SetText("100");
  ws.SpinEdit2.SetText("100");
  for (int c = 0; c < 100; ++c)
    for (int r = 0; r < 100; ++r) ws.StringGrid1.SetCells(c, r, huge);
  Button5Click(ws);
  for (int c = 0; c < 100; ++c)
    for (int r = 0; r < 100; ++r) ws.StringGrid1.SetCells(c, r, "0." + huge + "E2501");
  ExpectThrowMessage<EOverflow>([&] { Button5Click(ws); }, "Floating point overflow");

  ws.SpinEdit1.SetText("4");
  ws.SpinEdit2.SetText("4");
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) ws.StringGrid1.SetCells(c, r, huge);
  EXPECT_THROW(Button2Click(ws), EOverflow);
  EXPECT_THROW(Button3Click(ws), EOverflow);
}

TEST_F(Hostile, EditorTextsOfThousandsOfDigits) {
  for (const std::string& text : {std::string(10000, '9'), "-" + std::string(10000, '9'),
                                  "$" + std::string(10000, 'F'), std::string(10000, ' ')}) {
    ExpectThrowMessage<EConvertError>([&] { ws.SpinEdit2.SetText(text); },
                                      "'" + text + "' is not a valid integer value");
    EXPECT_EQ(ws.StringGrid1.ColCount(), 3);
  }
  ws.SpinEdit2.SetText(std::string(10000, '0') + "2");  // leading zeros: a valid 2
  EXPECT_EQ(ws.StringGrid1.ColCount(), 2);
  ws.SpinEdit2.SetText("-" + std::string(10000, '0') + "1");  // -1, repaired to 1
  EXPECT_EQ(ws.SpinEdit2.Text(), "1");
}

TEST_F(Hostile, ControlCharactersAndInvalidUtf8) {
  const std::vector<std::string> texts = {std::string("1\0", 2), "\x01", "\x7f",      "\r\n",
                                          "\xff\xfe\xfd",        "\xd0", "1\xc0\x80", "\x1b[2J"};
  for (const std::string& text : texts) {
    ws.SpinEdit1.SetText("2");
    ws.SpinEdit2.SetText("2");
    testing::SetMatrix(ws.StringGrid1, {{text, "1"}, {"1", "1"}});
    ExpectThrowMessage<EConvertError>([&] { Button2Click(ws); },
                                      "'" + text + "' is not a valid floating point value");
    Button10Click(ws);  // copied byte for byte
    EXPECT_EQ(ws.StringGrid2.Cells(0, 0), text);
    EXPECT_THROW(ws.SpinEdit1.SetText(text), EConvertError);
  }
}

}  // namespace
}  // namespace linearium
