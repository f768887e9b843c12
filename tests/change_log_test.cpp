// The undo history's change log: records come back last first, exactly as appended, across
// chunks of every kind (the first small one, larger ones, huge-page mappings, and a record
// larger than any chunk).
#include "history/change_log.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace linearium {
namespace {

using Record = std::tuple<int, int, int, std::string>;

std::vector<Record> Backward(const ChangeLog& log) {
  std::vector<Record> records;
  log.VisitBackward([&](std::uint8_t tag, int col, int row, std::string_view text) {
    records.emplace_back(tag, col, row, std::string(text));
    return true;
  });
  return records;
}

TEST(ChangeLog, GivesBackEveryRecordLastFirstAcrossChunks) {
  ChangeLog log;
  EXPECT_TRUE(log.Empty());
  std::vector<Record> appended;
  auto append = [&](std::uint8_t tag, int col, int row, std::string text) {
    log.Append(tag, col, row, text);
    appended.emplace_back(tag, col, row, std::move(text));
  };
  append(0x80, 999, -1, "");        // an empty text, the largest column, a row the history packs
  for (int i = 0; i < 200000; ++i)  // 3.6 MB of small records: several chunks, some mapped
    append(static_cast<std::uint8_t>(i % 3), i % 1000, i, std::to_string(i));
  append(2, 0, 0, std::string(ChangeLog::kLargestChunk + 5, 'x'));  // larger than a chunk
  append(0x41, 5, 7, "after");
  EXPECT_GT(log.Chunks(), 4u);
  const std::vector<Record> expected(appended.rbegin(), appended.rend());
  EXPECT_EQ(Backward(log), expected);
  std::size_t texts = 0;
  for (const Record& record : appended) texts += std::get<3>(record).size() + 17;
  EXPECT_EQ(log.Bytes(), texts);  // 13 bytes before each text, 4 after
}

// A large step's chunks stop growing at the largest size: the room left unused stays under
// one chunk, whatever the step's size (26 MB here; growing fourfold, a 64 MB chunk would
// follow 21 MB).
TEST(ChangeLog, ChunksGrowNoLargerThanTheLargest) {
  ChangeLog log;
  const std::string text(100, 't');
  for (int i = 0; i < 220000; ++i) log.Append(0, 0, i, text);
  EXPECT_LE(log.Capacity() - log.Bytes(), ChangeLog::kLargestChunk);
}

TEST(ChangeLog, AVisitThatReturnsFalseStopsTheWalk) {
  ChangeLog log;
  for (int i = 0; i < 10; ++i) log.Append(0, 0, i, "t");
  int visited = 0;
  EXPECT_FALSE(log.VisitBackward([&](std::uint8_t, int, int row, std::string_view) {
    ++visited;
    return row != 7;
  }));
  EXPECT_EQ(visited, 3);
  EXPECT_TRUE(log.VisitBackward([](std::uint8_t, int, int, std::string_view) { return true; }));
}

}  // namespace
}  // namespace linearium
