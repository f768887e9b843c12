// The core's messages with places, each named once:
// LINEARIUM_MESSAGE(name, places, Russian, English).
// Included by workspace/said.h (and nowhere else), which defines the macro.

// The specified status-line texts, word for word (workspace/messages.h names them too).
LINEARIUM_MESSAGE(kBusy, 0, "НЕ ШАЛИ!", "NO MISCHIEF!")
LINEARIUM_MESSAGE(kBlanksFilled, 0,
                  "Для обеспечения совместимости типов данных все пустоты были заменены нулями",
                  "For data type compatibility every blank was replaced with a zero")
LINEARIUM_MESSAGE(kNotSquare, 0, "Матрица не квадратная!", "The matrix is not square!")
LINEARIUM_MESSAGE(kDeterminantTooLarge, 0, "Не могу посчитать определитель с размерностью более 4",
                  "Cannot compute a determinant of order above 4")
LINEARIUM_MESSAGE(kMinorTooLarge, 0, "Не могу посчитать минор с размерностью более 4",
                  "Cannot compute minors of order above 4")
LINEARIUM_MESSAGE(kTooSmall, 0, "Слишком маленькая размерность", "The order is too small")
LINEARIUM_MESSAGE(kNoInverse, 0, "Обратная матрица не существует!", "The inverse does not exist!")
LINEARIUM_MESSAGE(kEnterSecondMatrix, 0, "Теперь введите вторую матрицу",
                  "Now enter the second matrix")
LINEARIUM_MESSAGE(kEnterNumber, 0, "Теперь введите число", "Now enter the number")
LINEARIUM_MESSAGE(kDone, 0, "Выполнено", "Done")
LINEARIUM_MESSAGE(kProductTooLarge, 0, "Размерность матрицы не должна превышать 100",
                  "A matrix may have at most 100 rows and columns")
LINEARIUM_MESSAGE(kShapeMismatch, 0,
                  "Количество столбцов первой матрицы не равно количеству строк второй",
                  "The first matrix's number of columns is not the second's number of rows")

// The commands of any order.
LINEARIUM_MESSAGE(kRankIs, 1, "Ранг матрицы: %1", "Rank of the matrix: %1")
LINEARIUM_MESSAGE(kReducedFormRank, 1, "Приведённый ступенчатый вид: ранг %1",
                  "Reduced row echelon form: rank %1")
LINEARIUM_MESSAGE(kDeterminantOfOrder, 1, "Определитель порядка %1", "Determinant of order %1")
LINEARIUM_MESSAGE(kInverseOfOrder, 1, "Обратная матрица порядка %1", "Inverse matrix of order %1")
LINEARIUM_MESSAGE(kInfinitelyManySolutions, 1, "Бесконечно много решений: x = столбец 1%1",
                  "Infinitely many solutions: x = column 1%1")
LINEARIUM_MESSAGE(kFreeUnknownColumn, 2, " + x%1·столбец %2", " + x%1·column %2")

// Files.
LINEARIUM_MESSAGE(kFileRead, 3, "Прочитано %1 × %2, %3", "Read %1 × %2, %3")
LINEARIUM_MESSAGE(kRowsTooMany, 1, "больше %1 строк", "more than %1 rows")
LINEARIUM_MESSAGE(kColumnsTooMany, 1, "больше %1 столбцов", "more than %1 columns")
LINEARIUM_MESSAGE(kCellsInRow, 3, "строка %1: %2 ячеек вместо %3",
                  "line %1: %2 cells instead of %3")
LINEARIUM_MESSAGE(kFewerValues, 2, "указано значений: %1, в файле только %2",
                  "%1 values given, the file holds only %2")
LINEARIUM_MESSAGE(kNumbersAfterSizes, 2, "ожидалось %1 чисел после размеров, найдено %2",
                  "%1 numbers expected after the sizes, %2 found")
LINEARIUM_MESSAGE(kIndexOutside, 1, "строка %1: индекс вне матрицы",
                  "line %1: index outside the matrix")
LINEARIUM_MESSAGE(kNotANumberAt, 3, "строка %1, столбец %2: \"%3\" не число",
                  "row %1, column %2: \"%3\" is not a number")

// Pasting.
LINEARIUM_MESSAGE(kPasted, 4, "Вставлено %1 × %2: %3, %4", "Pasted %1 × %2: %3, %4")
LINEARIUM_MESSAGE(kPastedCut, 1, " (не поместилось: %1)", " (did not fit: %1)")

// "Ход решения".
LINEARIUM_MESSAGE(kStriking, 2,
                  "Вычёркиваем строку %1 и столбец %2:", "Strike out row %1 and column %2:")
LINEARIUM_MESSAGE(kOperationsLeftOut, 1, "… и ещё %1 операций", "… and %1 more operations")
LINEARIUM_MESSAGE(kZerosInColumn, 1, "В столбце %1 на диагонали и ниже одни нули:",
                  "Column %1 holds only zeros on and below the diagonal:")
LINEARIUM_MESSAGE(kNoPivotInColumn, 1, "Ведущего элемента в столбце %1 нет: det A = 0",
                  "No pivot in column %1: det A = 0")
LINEARIUM_MESSAGE(kPivotsAndRank, 1, "Ведущих элементов: %1, ранг матрицы: %1",
                  "Pivots: %1, rank of the matrix: %1")
LINEARIUM_MESSAGE(kZeroRowOfLeftHalf, 4,
                  "Строка %1: в левой половине одни нули, ранг A = %2 < %3, %4",
                  "Row %1: only zeros in the left half, rank A = %2 < %3, %4")
LINEARIUM_MESSAGE(kContradiction, 1, "Строка %1: 0 = 1, система несовместна: решений нет",
                  "Row %1: 0 = 1, the system is inconsistent: no solutions")
LINEARIUM_MESSAGE(kContradictionFrom, 1,
                  "Она получена из уравнения %1 исходной системы прибавлением кратных других "
                  "уравнений: оно им противоречит",
                  "It comes from equation %1 of the system plus multiples of other equations: it "
                  "contradicts them")
LINEARIUM_MESSAGE(kFreeColumnMeaning, 2,
                  "Столбец %1: при x%2 = 1, остальных свободных 0 и нулевой правой части",
                  "Column %1: x%2 = 1, the other free unknowns 0 and a zero right-hand side")
LINEARIUM_MESSAGE(kProductEntryTitle, 2, "Элемент (%1, %2) произведения: строка %1 на столбец %2",
                  "Entry (%1, %2) of the product: row %1 by column %2")
LINEARIUM_MESSAGE(kInverseEntryTitle, 3, "Элемент (%1, %2) обратной матрицы: A%3 / det A",
                  "Entry (%1, %2) of the inverse: A%3 / det A")
LINEARIUM_MESSAGE(kLargestDerived, 3,
                  "Ход решения строится для матриц до %1 x %1, а здесь %2 x %3.",
                  "Solution steps are built for matrices up to %1 x %1, and this one is %2 x %3.")
LINEARIUM_MESSAGE(kOverBudget, 2,
                  "Ход решения этой матрицы занял бы около %1 с точной арифметики, больше %2 с, "
                  "которые даются командам: он не строится.",
                  "The steps for this matrix would take about %1 s of exact arithmetic, more than "
                  "the %2 s the commands are given: they are not built.")
LINEARIUM_MESSAGE(kSumEntryTitle, 1, "Сумма, элемент %1", "Sum, entry %1")
LINEARIUM_MESSAGE(kDifferenceEntryTitle, 1, "Разность, элемент %1", "Difference, entry %1")
LINEARIUM_MESSAGE(kScaleEntryTitle, 1, "Произведение на число, элемент %1",
                  "Product by a number, entry %1")
LINEARIUM_MESSAGE(kTransposeEntryTitle, 1, "Транспонирование, элемент %1", "Transpose, entry %1")
LINEARIUM_MESSAGE(kWrittenInCell, 3, "В ячейке (%1, %2): %3", "In cell (%1, %2): %3")
LINEARIUM_MESSAGE(kExactlyValue, 1, ", точно %1", ", exactly %1")
LINEARIUM_MESSAGE(kSquareOnly, 2,
                  "Определитель, миноры и обратная матрица есть только у квадратной матрицы, а "
                  "матрица данных %1 × %2.",
                  "Only a square matrix has a determinant, minors and an inverse, and the data "
                  "matrix is %1 × %2.")
LINEARIUM_MESSAGE(kButtonOrders, 1,
                  "Кнопки считают матрицы порядка от 2 до 4, а здесь порядок %1; определитель и "
                  "обратную матрицу любого порядка дают Ctrl+D и Ctrl+I.",
                  "The buttons work on matrices of order 2 to 4, and this one is of order %1; "
                  "Ctrl+D and Ctrl+I give the determinant and inverse of any order.")
LINEARIUM_MESSAGE(kDeterminantRoundedToZero, 1,
                  "Точный определитель равен %1, не 0: кнопка считает в 80-битной арифметике, и "
                  "округление дало 0. Обратную матрицу точно даёт Ctrl+I.",
                  "The exact determinant is %1, not 0: the button computes in 80-bit arithmetic, "
                  "and rounding gave 0. Ctrl+I gives the inverse exactly.")

// The commands of any order, without places.
LINEARIUM_MESSAGE(kUniqueSolution, 0, "Единственное решение", "Unique solution")
LINEARIUM_MESSAGE(kInconsistent, 0, "Система несовместна: решений нет",
                  "The system is inconsistent: no solutions")
LINEARIUM_MESSAGE(kNoUnknowns, 0, "В системе нет неизвестных", "The system has no unknowns")
LINEARIUM_MESSAGE(kFloatPathSuffix, 0, " (80-битная арифметика)", " (80-bit arithmetic)")
LINEARIUM_MESSAGE(kNearSingularSuffix, 0, " (80-битная арифметика; матрица близка к вырожденной)",
                  " (80-bit arithmetic; the matrix is nearly singular)")
LINEARIUM_MESSAGE(kInverseNotFound, 0, "Обратная матрица не найдена", "The inverse was not found")
LINEARIUM_MESSAGE(kParticularColumn, 0, "частное", "particular")

// The spaces of a matrix, its trace and its eigenvalues.
LINEARIUM_MESSAGE(kNullSpaceDimension, 1, "Ядро: размерность %1", "Null space: dimension %1")
LINEARIUM_MESSAGE(kNullSpaceZero, 0, "Ядро нулевое: только x = 0",
                  "The null space is zero: only x = 0")
LINEARIUM_MESSAGE(kColumnSpaceDimension, 2, "Образ: размерность %1 (столбцы %2)",
                  "Column space: dimension %1 (columns %2)")
LINEARIUM_MESSAGE(kColumnLabel, 1, "столбец %1", "column %1")
LINEARIUM_MESSAGE(kRowSpaceDimension, 1, "Пространство строк: размерность %1",
                  "Row space: dimension %1")
LINEARIUM_MESSAGE(kTraceIs, 1, "След матрицы: %1", "Trace of the matrix: %1")
LINEARIUM_MESSAGE(kPowerOf, 1, "Матрица в степени %1", "The matrix to the power %1")
LINEARIUM_MESSAGE(kMultiplicity, 0, "кратность", "multiplicity")
LINEARIUM_MESSAGE(kEigenvalueCounts, 2, "Собственные значения: %1 вещественных, %2 комплексных",
                  "Eigenvalues: %1 real, %2 complex")
LINEARIUM_MESSAGE(kDiagonalizable, 0, "Матрица диагонализуема", "The matrix is diagonalizable")
LINEARIUM_MESSAGE(kNotDiagonalizable, 3,
                  "Матрица не диагонализуема: λ = %1 кратности %2, собственных векторов %3",
                  "The matrix is not diagonalizable: λ = %1 of multiplicity %2, eigenvectors %3")
LINEARIUM_MESSAGE(kComplexWithoutVectors, 1, "Комплексные собственные значения, без векторов: %1",
                  "Complex eigenvalues, without vectors: %1")

// The exit button's question.
LINEARIUM_MESSAGE(kExitQuestion, 0, "ТЫ ПРАВДА ХОЧЕШЬ ВЫЙТИ?!", "DO YOU REALLY WANT TO QUIT?!")

// Reading a file.
LINEARIUM_MESSAGE(kFileNotFound, 0, "файл не найден", "file not found")
LINEARIUM_MESSAGE(kNotAFile, 0, "это не файл", "not a file")
LINEARIUM_MESSAGE(kFileUnreadable, 0, "файл не читается", "the file cannot be read")
LINEARIUM_MESSAGE(kFileEmpty, 0, "файл пуст", "the file is empty")
LINEARIUM_MESSAGE(kFileTooLarge, 0, "файл больше 100 МБ", "the file is larger than 100 MB")
LINEARIUM_MESSAGE(kFileNotText, 0, "файл не является текстом", "the file is not text")
LINEARIUM_MESSAGE(kReadWithCommas, 0, "разделитель «,»", "separator \",\"")
LINEARIUM_MESSAGE(kReadWithTabs, 0, "разделитель — табуляция", "separator: tab")
LINEARIUM_MESSAGE(kReadWithSemicolons, 0, "разделитель «;»", "separator \";\"")
LINEARIUM_MESSAGE(kReadWithSpaces, 0, "разделитель — пробелы", "separator: spaces")
LINEARIUM_MESSAGE(kReadOnePerLine, 0, "по одному числу в строке", "one number per line")
LINEARIUM_MESSAGE(kMarketKindExpected, 0, "ожидается matrix array или matrix coordinate",
                  "matrix array or matrix coordinate expected")
LINEARIUM_MESSAGE(kMarketFieldExpected, 0, "значения должны быть real или integer",
                  "the values must be real or integer")
LINEARIUM_MESSAGE(kMarketSymmetryExpected, 0, "матрица должна быть general или symmetric",
                  "the matrix must be general or symmetric")
LINEARIUM_MESSAGE(kTooManyValues, 0, "слишком много значений", "too many values")
LINEARIUM_MESSAGE(kBadSizeLine, 0, "неверная строка размеров", "a wrong line of sizes")
LINEARIUM_MESSAGE(kSymmetricNotSquare, 0, "симметричная матрица не квадратная",
                  "a symmetric matrix that is not square")

// Pasting: the rows and columns a paste took, and what did not fit.
LINEARIUM_MESSAGE(kRowSpan, 2, "строки %1–%2", "rows %1–%2")
LINEARIUM_MESSAGE(kOneRow, 1, "строка %1", "row %1")
LINEARIUM_MESSAGE(kColumnSpan, 2, "столбцы %1–%2", "columns %1–%2")
LINEARIUM_MESSAGE(kOneColumn, 1, "столбец %1", "column %1")
LINEARIUM_MESSAGE(kRowsCountOne, 1, "%1 строка", "%1 row")
LINEARIUM_MESSAGE(kRowsCountFew, 1, "%1 строки", "%1 rows")
LINEARIUM_MESSAGE(kRowsCountMany, 1, "%1 строк", "%1 rows")
LINEARIUM_MESSAGE(kColumnsCountOne, 1, "%1 столбец", "%1 column")
LINEARIUM_MESSAGE(kColumnsCountFew, 1, "%1 столбца", "%1 columns")
LINEARIUM_MESSAGE(kColumnsCountMany, 1, "%1 столбцов", "%1 columns")

// "Ход решения": titles and fixed lines.
LINEARIUM_MESSAGE(kRankTitle, 0, "Ранг матрицы", "Rank of the matrix")
LINEARIUM_MESSAGE(kReducedFormTitle, 0, "Приведённый ступенчатый вид", "Reduced row echelon form")
LINEARIUM_MESSAGE(kSolveTitle, 0, "Решение системы", "Solving the system")
LINEARIUM_MESSAGE(kInverseTitle, 0, "Обратная матрица", "Inverse matrix")
LINEARIUM_MESSAGE(kMinorTitle, 1, "Минор M%1", "Minor M%1")
LINEARIUM_MESSAGE(kCofactorTitle, 1, "Алгебраическое дополнение A%1", "Cofactor A%1")
LINEARIUM_MESSAGE(kExpandAlongFirstRow, 0,
                  "Разложение по первой строке:", "Expansion along the first row:")
LINEARIUM_MESSAGE(kToTriangular, 0,
                  "Приводим к треугольному виду: прибавление к строке кратного другой строки "
                  "определитель не меняет, перестановка двух строк меняет его знак.",
                  "Reduce to triangular form: adding a multiple of another row to a row leaves "
                  "the determinant as it is, swapping two rows changes its sign.")
LINEARIUM_MESSAGE(kSwapChangesSign, 0, "Перестановка строк: знак определителя меняется",
                  "Rows swapped: the determinant changes its sign")
LINEARIUM_MESSAGE(kTriangularForm, 0, "Треугольный вид:", "Triangular form:")
LINEARIUM_MESSAGE(kOutcome, 0, "Итог:", "Result:")
LINEARIUM_MESSAGE(kReducedFormReached, 0, "Приведённый ступенчатый вид получен",
                  "The reduced row echelon form is reached")
LINEARIUM_MESSAGE(kInverseIsRightHalf, 0, "A⁻¹ = правая половина:", "A⁻¹ = the right half:")
LINEARIUM_MESSAGE(kPivotUnknowns, 1, "Ведущие неизвестные:%1", "Pivot unknowns:%1")
LINEARIUM_MESSAGE(kNoFreeUnknowns, 0, "Свободных неизвестных нет: решение единственное",
                  "No free unknowns: the solution is unique")
LINEARIUM_MESSAGE(kFreeUnknowns, 1, "Свободные неизвестные:%1", "Free unknowns:%1")
LINEARIUM_MESSAGE(kParticularMeaning, 0,
                  "Столбец 1: частное решение, все свободные неизвестные равны 0",
                  "Column 1: a particular solution, every free unknown 0")
LINEARIUM_MESSAGE(kSumOfTerms, 1, "Сумма: %1", "Sum: %1")
LINEARIUM_MESSAGE(kNoInverseNote, 0, "определитель равен 0: обратной матрицы нет",
                  "the determinant is 0: there is no inverse")
LINEARIUM_MESSAGE(kZeroDeterminantNoInverse, 0, "det A = 0: обратной матрицы нет",
                  "det A = 0: there is no inverse")
LINEARIUM_MESSAGE(kCellTooLong, 0,
                  "Точное значение прочитанной ячейки длиннее 10000 цифр: ход решения не "
                  "построить.",
                  "The exact value of a cell read is longer than 10000 digits: no steps can be "
                  "built.")
LINEARIUM_MESSAGE(kCellNotExact, 0,
                  "У прочитанной ячейки нет точного значения: ход решения не построить.",
                  "A cell read has no exact value: no steps can be built.")
LINEARIUM_MESSAGE(kNotKept, 0, "Для этого результата ход решения не сохранён.",
                  "No steps were kept for this result.")
LINEARIUM_MESSAGE(kResultEmpty, 0, "Таблица результата пуста.", "The result grid is empty.")
LINEARIUM_MESSAGE(kResultNotExact, 0, "У результата нет точных значений: ход решения не построить.",
                  "The result has no exact values: no steps can be built.")
LINEARIUM_MESSAGE(kNullSpaceTitle, 0, "Базис ядра", "Null space basis")
LINEARIUM_MESSAGE(kColumnSpaceTitle, 0, "Базис столбцов", "Column space basis")
LINEARIUM_MESSAGE(kRowSpaceTitle, 0, "Базис строк", "Row space basis")
LINEARIUM_MESSAGE(kRowSpaceRead, 1,
                  "Ненулевые строки приведённого вида (их %1) — базис пространства строк",
                  "The non-zero rows of the reduced form (%1 of them) are a basis of the row space")
LINEARIUM_MESSAGE(kNoPivotColumns, 0, "Ведущих столбцов нет: образ нулевой",
                  "No pivot columns: the column space is zero")
LINEARIUM_MESSAGE(kPivotColumns, 1, "Ведущие столбцы: %1", "Pivot columns: %1")
LINEARIUM_MESSAGE(kColumnSpaceRead, 1, "Базис образа — столбцы %1 исходной матрицы:",
                  "A basis of the column space: columns %1 of the matrix itself:")
LINEARIUM_MESSAGE(kNullSpaceOnlyZero, 0, "Свободных неизвестных нет: ядро нулевое, только x = 0",
                  "No free unknowns: the null space is zero, only x = 0")
LINEARIUM_MESSAGE(kTraceTitle, 0, "След матрицы", "Trace of the matrix")
LINEARIUM_MESSAGE(kPowerTitle, 1, "Степень матрицы A^%1", "Matrix power A^%1")
LINEARIUM_MESSAGE(kPowerZero, 0, "A^0 = E", "A^0 = E")
LINEARIUM_MESSAGE(kPowerOfInverse, 2, "A^%1 = (A⁻¹)^%2: сначала обратная матрица",
                  "A^%1 = (A⁻¹)^%2: the inverse first")
LINEARIUM_MESSAGE(kPowerBySquares, 2,
                  "A^%1 = %2: произведение степеней, которые дают двоичные цифры %1",
                  "A^%1 = %2: the product of the powers the binary digits of %1 pick")
LINEARIUM_MESSAGE(kSingularNoNegativePower, 0,
                  "det A = 0: обратной матрицы нет, отрицательной степени тоже",
                  "det A = 0: there is no inverse, nor a negative power")
LINEARIUM_MESSAGE(kCharacteristicTitle, 0, "Характеристический многочлен",
                  "Characteristic polynomial")
LINEARIUM_MESSAGE(kEigenvaluesTitle, 0, "Собственные значения", "Eigenvalues")
LINEARIUM_MESSAGE(kEigenvectorsTitle, 0, "Собственные векторы", "Eigenvectors")
LINEARIUM_MESSAGE(kCharacteristicByFlint, 0,
                  "Многочлен det(λE − A) вычислен точно по модулям простых чисел (FLINT):",
                  "The polynomial det(λE − A) is computed exactly modulo primes (FLINT):")
LINEARIUM_MESSAGE(kRootsOfCharacteristic, 0,
                  "Собственные значения — корни характеристического многочлена:",
                  "The eigenvalues are the roots of the characteristic polynomial:")
LINEARIUM_MESSAGE(kLinearFactorRoot, 3, "Множитель %1: λ = %2, кратность %3",
                  "Factor %1: λ = %2, multiplicity %3")
LINEARIUM_MESSAGE(kQuadraticFactorRoots, 4, "Множитель %1: D = %2, λ = %3, то есть %4",
                  "Factor %1: D = %2, λ = %3, that is %4")
LINEARIUM_MESSAGE(kHigherFactorRoots, 3,
                  "Множитель %1 степени %2 не раскладывается над рациональными числами; его "
                  "корни с верным округлением: %3",
                  "Factor %1 of degree %2 does not split over the rationals; its roots, "
                  "correctly rounded: %3")
LINEARIUM_MESSAGE(kFactored, 1, "det(λE − A) = %1", "det(λE − A) = %1")
LINEARIUM_MESSAGE(kEigenspaceOf, 1, "λ = %1: базис ядра A − λE", "λ = %1: the null space of A − λE")
LINEARIUM_MESSAGE(kIrrationalEigenvector, 1,
                  "λ = %1 иррационально: его вектор найден в 80-битной арифметике",
                  "λ = %1 is irrational: its vector is found in 80-bit arithmetic")
LINEARIUM_MESSAGE(kDiagonalizationCheck, 0, "Проверка: A·P = P·D =", "Check: A·P = P·D =")
LINEARIUM_MESSAGE(kDerivationHeading, 0, "Ход решения", "Solution steps")
LINEARIUM_MESSAGE(kDerivationHeadingOf, 1, "Ход решения: %1", "Solution steps: %1")
LINEARIUM_MESSAGE(kLatexColumnsRows, 4, "Столбцы %1--%2, строки %3--%4",
                  "Columns %1--%2, rows %3--%4")
LINEARIUM_MESSAGE(kLatexWrittenBy, 0, "Ход решения, записанный калькулятором ЛИНЕАРИУМ.",
                  "Solution steps written by the LINEARIUM calculator.")
LINEARIUM_MESSAGE(kLatexBuildsWith, 0, "Собирается pdflatex, xelatex и lualatex.",
                  "Builds with pdflatex, xelatex and lualatex.")
