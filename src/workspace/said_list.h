// The core's messages with places, each named once: LINEARIUM_MESSAGE(name, places, text).
// Included by workspace/said.h (and nowhere else), which defines the macro.

// The commands of any order.
LINEARIUM_MESSAGE(kRankIs, 1, "Ранг матрицы: %1")
LINEARIUM_MESSAGE(kReducedFormRank, 1, "Приведённый ступенчатый вид: ранг %1")
LINEARIUM_MESSAGE(kDeterminantOfOrder, 1, "Определитель порядка %1")
LINEARIUM_MESSAGE(kInverseOfOrder, 1, "Обратная матрица порядка %1")
LINEARIUM_MESSAGE(kInfinitelyManySolutions, 1, "Бесконечно много решений: x = столбец 1%1")
LINEARIUM_MESSAGE(kFreeUnknownColumn, 2, " + x%1·столбец %2")

// Files.
LINEARIUM_MESSAGE(kFileRead, 3, "Прочитано %1 × %2, %3")
LINEARIUM_MESSAGE(kRowsTooMany, 1, "больше %1 строк")
LINEARIUM_MESSAGE(kColumnsTooMany, 1, "больше %1 столбцов")
LINEARIUM_MESSAGE(kCellsInRow, 3, "строка %1: %2 ячеек вместо %3")
LINEARIUM_MESSAGE(kFewerValues, 2, "указано значений: %1, в файле только %2")
LINEARIUM_MESSAGE(kNumbersAfterSizes, 2, "ожидалось %1 чисел после размеров, найдено %2")
LINEARIUM_MESSAGE(kIndexOutside, 1, "строка %1: индекс вне матрицы")
LINEARIUM_MESSAGE(kNotANumberAt, 3, "строка %1, столбец %2: \"%3\" не число")

// Pasting.
LINEARIUM_MESSAGE(kPasted, 4, "Вставлено %1 × %2: %3, %4")
LINEARIUM_MESSAGE(kPastedCut, 1, " (не поместилось: %1)")
