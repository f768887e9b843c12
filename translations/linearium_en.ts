<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AlgebraKeys</name>
    <message>
        <source>Степень матрицы</source>
        <translation>Matrix power</translation>
    </message>
    <message>
        <source>Показатель степени k:</source>
        <translation>Exponent k:</translation>
    </message>
</context>
<context>
    <name>BackgroundWork</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Buttons</name>
    <message>
        <source>СБРОС</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>определитель</source>
        <translation>determinant</translation>
    </message>
    <message>
        <source>обр. матрица</source>
        <translation>inverse</translation>
    </message>
    <message>
        <source>миноры</source>
        <translation>minors</translation>
    </message>
    <message>
        <source>Х</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Х на число</source>
        <translation>X by number</translation>
    </message>
    <message>
        <source>Т</source>
        <translation>T</translation>
    </message>
    <message>
        <source>алг. дополн.</source>
        <translation>cofactors</translation>
    </message>
    <message>
        <source>ВЫХОД</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>CellGridModel</name>
    <message>
        <source>точное значение слишком велико</source>
        <translation>the exact value is too large</translation>
    </message>
</context>
<context>
    <name>CommandsHelp</name>
    <message>
        <source>Ход решения: как получена выбранная ячейка результата, в точных дробях, или почему команда отказала (строка 0 = 1, нулевой определитель); копируется как LaTeX или документ LaTeX</source>
        <translation>Solution steps: how the chosen result cell was obtained, in exact fractions, or why a command refused (a row 0 = 1, a zero determinant); copied as LaTeX or a LaTeX document</translation>
    </message>
    <message>
        <source>Напечатать ход решения; Файл → «Сохранить ход решения…»: PDF, LaTeX или HTML</source>
        <translation>Print the solution steps; File → &quot;Save solution steps…&quot;: PDF, LaTeX or HTML</translation>
    </message>
    <message>
        <source>Точные значения в таблице результата вместо текстов, и обратно</source>
        <translation>Exact values in the result grid instead of the texts, and back</translation>
    </message>
    <message>
        <source>Отменить и повторить действие</source>
        <translation>Undo and redo an action</translation>
    </message>
    <message>
        <source>Копировать выделенное: тексты или точные значения дробями</source>
        <translation>Copy the selection: the texts, or the exact values as fractions</translation>
    </message>
    <message>
        <source>Копировать выделенное как матрицу LaTeX</source>
        <translation>Copy the selection as a LaTeX matrix</translation>
    </message>
    <message>
        <source>Вставить блок в таблицу данных; блок от 2 × 2 в первую ячейку становится матрицей, строка состояния говорит, куда он лёг; читается и матрица LaTeX</source>
        <translation>Paste a block into the data grid; a block of 2 × 2 or more into the first cell becomes the matrix, and the status line says where it landed; a LaTeX matrix is read too</translation>
    </message>
    <message>
        <source>Вставить как матрицу из любой ячейки</source>
        <translation>Paste as the matrix from any cell</translation>
    </message>
    <message>
        <source>Открыть матрицу из файла (CSV, TSV, текст, Matrix Market); сохранить данные или результат (ещё и LaTeX)</source>
        <translation>Open a matrix from a file (CSV, TSV, text, Matrix Market); save the data or the result (LaTeX too)</translation>
    </message>
    <message>
        <source>Ctrl+Плюс, Ctrl+Минус, Ctrl+0</source>
        <translation>Ctrl+Plus, Ctrl+Minus, Ctrl+0</translation>
    </message>
    <message>
        <source>Шире, уже или обычная ширина ячеек</source>
        <translation>Wider, narrower or the usual width of the cells</translation>
    </message>
    <message>
        <source>Ввод в ячейку</source>
        <translation>Typing into a cell</translation>
    </message>
    <message>
        <source>Набранное число стрелки записывают и переходят в соседнюю ячейку; Enter — вниз, Shift+Enter — вверх; F2 или двойной щелчок — правка, где стрелки двигают курсор</source>
        <translation>The arrows write the number typed and move to the next cell; Enter moves down, Shift+Enter up; F2 or a double click edits, where the arrows move the cursor</translation>
    </message>
    <message>
        <source>Дроби</source>
        <translation>Fractions</translation>
    </message>
    <message>
        <source>«1/3» в ячейке — число 1/3: команды считают его точно</source>
        <translation>&quot;1/3&quot; in a cell is the number 1/3: the commands compute with it exactly</translation>
    </message>
    <message>
        <source>Отменить долгую команду, пока видно окно с её ходом</source>
        <translation>Cancel a long command while its progress window is shown</translation>
    </message>
    <message>
        <source>Команды и клавиши</source>
        <translation>Commands and keys</translation>
    </message>
    <message>
        <source>Меню: Файл, Правка, Вид, Матрица, Справка — там же все команды и их клавиши.</source>
        <translation>Menus: File, Edit, View, Matrix, Help: every command and its key is there too.</translation>
    </message>
</context>
<context>
    <name>DerivationHtml</name>
    <message>
        <source>Длинные числа показаны началом и концом; «Копировать как LaTeX» даёт их целиком.</source>
        <translation>Long numbers are shown by their beginning and end; &quot;Copy as LaTeX&quot; gives them whole.</translation>
    </message>
</context>
<context>
    <name>DerivationPanel</name>
    <message>
        <source>Построение хода решения остановлено.</source>
        <translation>Building the solution steps was stopped.</translation>
    </message>
    <message>
        <source>Ход решения</source>
        <translation>Solution steps</translation>
    </message>
    <message>
        <source>Как получен выбранный результат, в точных дробях</source>
        <translation>How the chosen result was obtained, in exact fractions</translation>
    </message>
    <message>
        <source>разложение</source>
        <translation>expansion</translation>
    </message>
    <message>
        <source>исключение</source>
        <translation>elimination</translation>
    </message>
    <message>
        <source>Способ:</source>
        <translation>Method:</translation>
    </message>
    <message>
        <source>Ход решения строится</source>
        <translation>The solution steps are being built</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Копировать как LaTeX</source>
        <translation>Copy as LaTeX</translation>
    </message>
    <message>
        <source>Копировать как документ LaTeX</source>
        <translation>Copy as a LaTeX document</translation>
    </message>
    <message>
        <source>Команда остановилась: %1</source>
        <translation>The command stopped: %1</translation>
    </message>
    <message>
        <source>Ожидается второй операнд: ход решения появится после второго нажатия.</source>
        <translation>Waiting for the second operand: the solution steps appear after the second press.</translation>
    </message>
    <message>
        <source>Ход решения строится…</source>
        <translation>The solution steps are being built…</translation>
    </message>
    <message>
        <source>Ход решения: %1</source>
        <translation>Solution steps: %1</translation>
    </message>
    <message>
        <source>ход решения ещё не построен</source>
        <translation>the solution steps are not built yet</translation>
    </message>
    <message>
        <source>ЛИНЕАРИУМ</source>
        <translation>LINEARIUM</translation>
    </message>
    <message>
        <source>не удалось записать файл</source>
        <translation>the file could not be written</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Полный текст сообщения</source>
        <translation>The whole text of the message</translation>
    </message>
</context>
<context>
    <name>HeadingRow</name>
    <message>
        <source>Столбец: %1</source>
        <translation>Column: %1</translation>
    </message>
    <message>
        <source>Результат получен для прежних данных</source>
        <translation>The result was computed for earlier data</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Матрицы (*.csv *.tsv *.txt *.mtx);;CSV (*.csv);;TSV (*.tsv);;Текст (*.txt);;Matrix Market (*.mtx);;Все файлы (*)</source>
        <translation>Matrices (*.csv *.tsv *.txt *.mtx);;CSV (*.csv);;TSV (*.tsv);;Text (*.txt);;Matrix Market (*.mtx);;All files (*)</translation>
    </message>
    <message>
        <source>CSV (*.csv);;TSV (*.tsv);;Matrix Market, без дробей (*.mtx);;LaTeX (*.tex)</source>
        <translation>CSV (*.csv);;TSV (*.tsv);;Matrix Market, without fractions (*.mtx);;LaTeX (*.tex)</translation>
    </message>
    <message>
        <source>Открытие файла</source>
        <translation>Opening the file</translation>
    </message>
    <message>
        <source>Не удалось открыть %1: %2</source>
        <translation>Could not open %1: %2</translation>
    </message>
    <message>
        <source>Не удалось сохранить %1: %2</source>
        <translation>Could not save %1: %2</translation>
    </message>
    <message>
        <source>Список пуст</source>
        <translation>The list is empty</translation>
    </message>
    <message>
        <source>Открыть матрицу</source>
        <translation>Open a matrix</translation>
    </message>
    <message>
        <source>Сохранить результат</source>
        <translation>Save the result</translation>
    </message>
    <message>
        <source>Сохранить данные</source>
        <translation>Save the data</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ход решения ещё строится: сохраните или напечатайте его, когда он появится.</source>
        <translation>The solution steps are still being built: save or print them once they appear.</translation>
    </message>
    <message>
        <source>Сохранить ход решения</source>
        <translation>Save the solution steps</translation>
    </message>
    <message>
        <source>PDF (*.pdf);;LaTeX, документ (*.tex);;HTML (*.html)</source>
        <translation>PDF (*.pdf);;LaTeX document (*.tex);;HTML (*.html)</translation>
    </message>
    <message>
        <source>Ход решения</source>
        <translation>Solution steps</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ЛИНЕАРИУМ %1
Матричный калькулятор.

Лицензия: все права защищены.

Библиотеки: Qt %2, GMP %3, MPFR %4, FLINT %5.</source>
        <translation>LINEARIUM %1
A matrix calculator.

Licence: all rights reserved.

Libraries: Qt %2, GMP %3, MPFR %4, FLINT %5.</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Точные значения</source>
        <translation>&amp;Exact values</translation>
    </message>
    <message>
        <source>&amp;Ход решения</source>
        <translation>&amp;Solution steps</translation>
    </message>
    <message>
        <source>&amp;Шире ячейки</source>
        <translation>&amp;Wider cells</translation>
    </message>
    <message>
        <source>&amp;Уже ячейки</source>
        <translation>&amp;Narrower cells</translation>
    </message>
    <message>
        <source>&amp;Обычная ширина ячеек</source>
        <translation>&amp;Usual cell width</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Сохранить &amp;данные…</source>
        <translation>Save the &amp;data…</translation>
    </message>
    <message>
        <source>Сохранить &amp;результат…</source>
        <translation>Save the &amp;result…</translation>
    </message>
    <message>
        <source>Сохранять точные значения &amp;дробями</source>
        <translation>Save exact values as &amp;fractions</translation>
    </message>
    <message>
        <source>Сохранить &amp;ход решения…</source>
        <translation>Save the &amp;solution steps…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>&amp;Недавние файлы</source>
        <translation>Recent f&amp;iles</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Копировать &amp;точные значения</source>
        <translation>Copy &amp;exact values</translation>
    </message>
    <message>
        <source>Копировать как &amp;LaTeX</source>
        <translation>Copy as &amp;LaTeX</translation>
    </message>
    <message>
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Вставить как &amp;матрицу</source>
        <translation>Paste as &amp;matrix</translation>
    </message>
    <message>
        <source>Выделить в&amp;сё</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>&amp;Матрица</source>
        <translation>&amp;Matrix</translation>
    </message>
    <message>
        <source>Сп&amp;равка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Команды и клавиши</source>
        <translation>&amp;Commands and keys</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Пространства и собственные &amp;значения</source>
        <translation>Spaces and &amp;eigenvalues</translation>
    </message>
</context>
<context>
    <name>ScreenReaderNames</name>
    <message>
        <source>ДАННЫЕ</source>
        <translation>DATA</translation>
    </message>
    <message>
        <source>Заголовок окна данных</source>
        <translation>Heading of the data window</translation>
    </message>
    <message>
        <source>РЕЗУЛЬТАТ</source>
        <translation>RESULT</translation>
    </message>
    <message>
        <source>Заголовок окна результата</source>
        <translation>Heading of the result window</translation>
    </message>
    <message>
        <source>СТРОК</source>
        <translation>ROWS</translation>
    </message>
    <message>
        <source>Подпись редактора числа строк</source>
        <translation>Label of the row count editor</translation>
    </message>
    <message>
        <source>СТОЛБЦОВ</source>
        <translation>COLUMNS</translation>
    </message>
    <message>
        <source>Подпись редактора числа столбцов</source>
        <translation>Label of the column count editor</translation>
    </message>
    <message>
        <source>СООБЩЕНИЯ</source>
        <translation>MESSAGES</translation>
    </message>
    <message>
        <source>Строка сообщений программы и контекстной справки</source>
        <translation>The line of the program&apos;s messages and context help</translation>
    </message>
    <message>
        <source>СПРАВКА</source>
        <translation>HELP</translation>
    </message>
    <message>
        <source>Текст главной справки</source>
        <translation>The text of the main help</translation>
    </message>
    <message>
        <source>Число строк матрицы данных</source>
        <translation>Rows of the data matrix</translation>
    </message>
    <message>
        <source>Число столбцов матрицы данных</source>
        <translation>Columns of the data matrix</translation>
    </message>
    <message>
        <source>ПАМЯТЬ</source>
        <translation>MEMORY</translation>
    </message>
    <message>
        <source>Матрица, сохранённая кнопкой STO</source>
        <translation>The matrix stored by the STO button</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>ЛИНЕАРИУМ</source>
        <translation>LINEARIUM</translation>
    </message>
    <message>
        <source>ДАННЫЕ</source>
        <translation>DATA</translation>
    </message>
    <message>
        <source>РЕЗУЛЬТАТ</source>
        <translation>RESULT</translation>
    </message>
    <message>
        <source>СТРОК</source>
        <translation>ROWS</translation>
    </message>
    <message>
        <source>СТОЛБЦОВ</source>
        <translation>COLUMNS</translation>
    </message>
    <message>
        <source>Показаны точные значения: дроби вместо текстов.</source>
        <translation>Exact values are shown: fractions instead of the texts.</translation>
    </message>
    <message>
        <source>Столбцы: %1.</source>
        <translation>Columns: %1.</translation>
    </message>
</context>
</TS>
