/*
 * Converts texts to numbers and, on failure, throws a conversion error that records which cell or
 * editor held the text.
 */
#include "workspace/cell_values.h"

#include "workspace/cell_grid.h"
#include "workspace/errors.h"
#include "workspace/workspace.h"

namespace linearium {

Extended CellValue(const CellGrid& grid, int c, int r) {
  return PlacedValue(grid.Cells(c, r), grid, c, r);
}

Extended PlacedValue(std::string_view text, const CellGrid& grid, int c, int r) {
  Extended value;
  if (TryStrToFloat(text, value)) return value;
  EConvertError error(FloatErrorMessage(text));
  error.SetPlace({&grid, c, r, nullptr});
  throw error;
}

std::int32_t EditorValue(const SizeEditor& editor) {
  try {
    return StrToInt(editor.Text());
  } catch (EConvertError& error) {
    error.SetPlace({nullptr, -1, -1, &editor});
    // Rethrows the same exception object, so the place set through the reference travels with it.
    throw;
  }
}

}  // namespace linearium
