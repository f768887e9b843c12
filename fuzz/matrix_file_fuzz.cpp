// A file's bytes read as a matrix, as Файл → Открыть reads them: whatever the bytes, the reader
// returns (never crashes, never reads past them), and what it returns is a matrix the grid takes
// or a reason. The first byte chooses the decimal separator and, through its second bit, the
// reader: the delimited text reader, or the Matrix Market reader under one of its headers.
#include "files/matrix_file.h"
#include "fuzz_support.h"
#include "workspace/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using linearium::files::ReadMatrix;
  char separator;
  std::string bytes = TakeSeparator(data, size, separator);
  if (size > 0 && (data[0] & 2)) {
    static const char* const kHeaders[] = {"%%MatrixMarket matrix coordinate real general\n",
                                           "%%MatrixMarket matrix array real general\n",
                                           "%%MatrixMarket matrix coordinate integer symmetric\n",
                                           "%%MatrixMarket matrix array real symmetric\n"};
    bytes = kHeaders[(data[0] >> 2) & 3] + bytes;
  }
  const auto result = ReadMatrix(bytes, separator);
  if (!result.Ok()) {
    FUZZ_CHECK(result.matrix.cells.empty());
    return 0;
  }
  const auto& m = result.matrix;
  FUZZ_CHECK(m.rows >= 1 && m.rows <= linearium::kMaxGridSize);
  FUZZ_CHECK(m.cols >= 1 && m.cols <= linearium::kMaxGridSize);
  FUZZ_CHECK(m.cells.size() == static_cast<std::size_t>(m.rows) * m.cols);
  for (const std::string& cell : m.cells)
    FUZZ_CHECK(cell.find_first_of("\n\r") == std::string::npos);  // a cell is one line
  return 0;
}
