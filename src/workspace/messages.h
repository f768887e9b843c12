#pragma once

// The program's own status-line texts, word for word.
namespace linearium::messages {

inline constexpr char kBusy[] = "НЕ ШАЛИ!";
inline constexpr char kBlanksFilled[] =
    "Для обеспечения совместимости типов данных все пустоты были заменены нулями";
inline constexpr char kNotSquare[] = "Матрица не квадратная!";
inline constexpr char kDeterminantTooLarge[] =
    "Не могу посчитать определитель с размерностью более 4";
inline constexpr char kMinorTooLarge[] = "Не могу посчитать минор с размерностью более 4";
inline constexpr char kTooSmall[] = "Слишком маленькая размерность";
inline constexpr char kNoInverse[] = "Обратная матрица не существует!";
inline constexpr char kEnterSecondMatrix[] = "Теперь введите вторую матрицу";
inline constexpr char kEnterNumber[] = "Теперь введите число";
inline constexpr char kDone[] = "Выполнено";
inline constexpr char kProductTooLarge[] = "Размерность матрицы не должна превышать 100";
inline constexpr char kShapeMismatch[] =
    "Количество столбцов первой матрицы не равно количеству строк второй";

}  // namespace linearium::messages
