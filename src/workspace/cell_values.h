#pragma once

#include <cstdint>
#include <string_view>

#include "workspace/convert.h"

namespace linearium {

class CellGrid;
class SizeEditor;

// The conversions of what a command reads, with the place of the text an error came from, so
// that the window can point at it once the error box is closed.

// StrToFloat of a cell's text; the error, if any, carries the cell's place.
Extended CellValue(const CellGrid& grid, int c, int r);
// StrToFloat of a text that cell (c, r) of the grid held, with the error placed so.
Extended PlacedValue(std::string_view text, const CellGrid& grid, int c, int r);
// StrToInt of a size editor's text; the error, if any, carries the editor.
std::int32_t EditorValue(const SizeEditor& editor);

}  // namespace linearium
