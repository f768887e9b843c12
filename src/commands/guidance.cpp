/*
 * Supplies the words that guide the user, a hint for each control and the help page, and the
 * handlers that show and remove them. A right-click handler passes its control's name to ShowHint,
 * which looks the hint up and puts it on the status line. The help button switches the page in
 * Memo2 on and off, copying the text of the current language into it at each opening. The exit
 * button and the form share the status line: one writes the exit question there, the other removes
 * it, and only if it is still what the line shows.
 */
#include "commands/guidance.h"

#include <utility>

#include "workspace/said.h"
#include "workspace/workspace.h"

namespace linearium {
namespace {

// Pairs a control's object name with its hint in Russian and English. HintOf searches it by name,
// so the order of the entries does not matter, but the spelling must equal the string passed by
// the ContextPopup handler below. There are 18 entries for the 18 handlers: 14 buttons, the exit
// and help buttons and the two grids. If a name stood here twice, only its first entry would be
// found.
const std::pair<std::string_view, Message> kHints[] = {
    {"Button1",
     Words("СБРОС. Эта кнопка используется для отчистки матриц, но в умножении она не применяется",
           "RESET. This button clears the matrices, but it is not used in multiplication")},
    {"Button2",
     Words("ОПРЕДЕЛИТЕЛЬ. Эта кнопка используется для нахождения определителя квадратной матрицы "
           "размерностью не более 4",
           "DETERMINANT. This button finds the determinant of a square matrix of order at most 4")},
    {"Button3", Words("ОБРАТНАЯ МАТРИЦА. Находит матрицу, обратную заданной",
                      "INVERSE MATRIX. Finds the inverse of the given matrix")},
    {"Button4", Words("МИНОРЫ. Эта кнопка находит матрицу миноров",
                      "MINORS. This button finds the matrix of minors")},
    {"Button11",
     Words("АЛГЕБРАИЧЕСКИЕ ДОПОЛНЕНИЯ. Эта кнопка находит матрицу алгебраических дополнений",
           "COFACTORS. This button finds the matrix of cofactors")},
    {"Button5", Words("ПРОИЗВЕДЕНИЕ МАТРИЦ. Подробная информация находится в главной справке",
                      "MATRIX PRODUCT. See the main help for details")},
    {"Button6", Words("СУММА МАТРИЦ. Подробная информация находится в главной справке",
                      "MATRIX SUM. See the main help for details")},
    {"Button7", Words("РАЗНОСТЬ МАТРИЦ. Подробная информация находится в главной справке",
                      "MATRIX DIFFERENCE. See the main help for details")},
    {"Button9",
     Words("ПРОИЗВЕДЕНИЕ МАТРИЦЫ НА ЧИСЛО. Подробная информация находится в главной справке",
           "PRODUCT BY A NUMBER. See the main help for details")},
    {"Button12", Words("ПЕРЕНОС. Осуществляет перенос информации из окна результата в окно данных",
                       "TRANSFER. Moves the result window's contents into the data window")},
    {"Button10", Words("ТРАНСПОНИРОВАНИЕ. Транспонирует заданную матрицу",
                       "TRANSPOSE. Transposes the given matrix")},
    {"Button13", Words("RND. Заполняет матрицу случайными числами в диапазоне [-100;100]",
                       "RND. Fills the matrix with random numbers in the range [-100;100]")},
    {"Button14",
     Words("STO. Заносит матрицу данных в память", "STO. Puts the data matrix into memory")},
    {"Button8", Words("RCL. Возвращает последнюю положенную в помять матрицу",
                      "RCL. Brings back the matrix last put into memory")},
    {"BitBtn1", Words("ВЫХОД. Без комментариев!", "EXIT. No comment!")},
    {"BitBtn2", Words("СПРАВКА. Эта кнопка используется для вызова главной справки",
                      "HELP. This button opens the main help")},
    {"StringGrid1",
     Words("ОКНО ДАННЫХ. Используется для ввода данных", "DATA WINDOW. Used to enter data")},
    {"StringGrid2",
     Words("ОКНО РЕЗУЛЬТАТА. Двойной щелчок по нему выполняет полный сброс данных в обоих окнах",
           "RESULT WINDOW. A double click on it fully resets the data in both windows")},
};

// The common body of the right-click handlers. The hint takes the place of whatever the status
// line showed; the earlier message is not kept, so it does not come back afterwards.
void ShowHint(Workspace& ws, std::string_view control) {
  // The explicit std::string is needed because a string_view does not convert to one by itself.
  // For a name that has no entry HintOf returns an empty view, and an empty text is then shown,
  // without an error.
  ws.ShowStatus(std::string(HintOf(control)));
}

// Builds the page on the first call and returns the same vector from then on, so the reference
// stays valid and nothing is allocated again. Until Russian help is first asked for, the list does
// not exist.
const std::vector<std::string>& RussianHelpText() {
  // Each element is one paragraph of the page, often written as several adjacent literals that the
  // compiler joins. The comma alone separates elements: the list of operations near the top is
  // three literals but one element. A comma dropped between two paragraphs would still compile and
  // silently merge them, leaving 39 elements and breaking the line-for-line match with the English
  // text.
  static const std::vector<std::string> lines = {
      std::string(30, ' ') + "СПРАВКА",
      "",
      "ОБ ЭТОЙ ПРОГРАММЕ",
      "Эта программа предназначена для выполнения разнообразных операций с матрицами. ",
      "К ним относятся: определитель, минор, алгебраическое дополнение, транспонирование, "
      "нахождение обратной матрицы и арифметические операции (сложение, вычитание, "
      "произведение, произведение на число).",
      "Подробнее о всех перечисленных функциях (и не только о них) указано ниже.",
      "",
      "ОПИСАНИЕ ЗНАЧЕНИЙ КНОПОК",
      "Сброс. На любом этапе работы программы, кроме умножения, очищает оба окна (данных и "
      "результата). А во время, когда программа требует ввода вторй матрицы для умножения, при "
      "нажатии на данную кнопку совершается сброс данных только в левом окне.",
      "Определитель. Используется для нахождения определителя квадратной матрицы размерностью "
      "не более 4.",
      "Миноры. Используется для нахождения массива миноров квадратной матрицы размерностью не "
      "более 4.",
      "Алгебраические дополнения. Используется для нахождения массива алгебраических "
      "дополнений квадратной матрицы, размерностью не более 4.",
      "Сумма матриц. Складывает две матрицы.",
      "Разность матриц. Вычитает одну матрицу из другой.",
      "Произведение матриц. Умножает одну матрицу на другую.",
      "Произведение матрицы на число. Умножает матрицу на число.",
      "Перенос. Осуществляет перенос информации из окна результата в окно данных.",
      "Транспонирование. Транспонирует заданную матрцу, т.е. менят местами строки и столбцы.",
      "RND. Заполняет матрицу случайными числами в диапазоне [-100;100].",
      "STO. Заносит матрицу данных в память.",
      "RCL. Возвращает последнюю положенную в память матрицу.",
      "Справка. Эта кнопка используется для вызова главной справки.",
      "Выход. Завершает работу программы и закрывает её.",
      "",
      "ПРАВИЛА РАБОТЫ",
      "1. В верхней части окна программы находятся 2 небольших редактора. Они используются для "
      "изменения количества строк и столбцов соответственно.",
      "Причём, во время, когда программа требует ввода вторй матрицы для умножения, эти "
      "редакторы изменят размерность лишь левого окна (данных).",
      "2. Слева и справа в окне программы расположены два окна (данных и результата), но "
      "редактировать можно только содеожимое левого. В него необходимо вводить данные для "
      "последующих расчётов.",
      "При двойном щелчке мышью по окошку результата происходит полный сброс данных обоих окон.",
      "3. В нижней части овна программы выводятся сообщения программы в ходе работы, а также "
      "контекстная справка (при нажатии правой кнопки мыши).",
      "4. Арифметические операции (сложение, вычитание, произведение, произведение на число) "
      "выполняются в два действия:",
      "  1) Сначала необходимо ввести первую матрицу и нажать на клавишу требуемой операции;",
      "  2) Затем нужно ввести вторую матрицу (или число - в левый верхний угол) и снова нажать "
      "на клавишу, которая нажималась в первый раз.",
      "5. Все остальные операции совершаются простым нажатием на требуемую клавишу после ввода "
      "матрицы.",
      "",
      std::string(78, '-'),
      "",
      "Программа \"ЛИНЕАРИУМ\" создана в 2026 году.",
      "Автор",
      "Разработчики ЛИНЕАРИУМ.",
  };
  // The vector is static, so returning a reference to it is valid after the function ends. It is
  // const because all later calls share it; a caller who wants to change lines has to copy them
  // first.
  return lines;
}

// The same 40 lines in English, line for line.
const std::vector<std::string>& EnglishHelpText() {
  // A paragraph added, removed or moved in the Russian list needs the same change here. The title
  // is indented by 32 spaces against 30 there because the word is shorter: 30 + 7/2 = 33.5 and 32
  // + 4/2 = 34, so both titles have their middle at about the same column of a fixed-width font.
  static const std::vector<std::string> lines = {
      std::string(32, ' ') + "HELP",
      "",
      "ABOUT THIS PROGRAM",
      "This program performs a variety of operations on matrices. ",
      "They are: the determinant, minors, cofactors, the transpose, the inverse matrix and the "
      "arithmetic operations (sum, difference, product, product by a number).",
      "All of them (and more) are described below.",
      "",
      "WHAT THE BUTTONS DO",
      "Reset. At any stage except multiplication it clears both windows (data and result). While "
      "the program waits for the second matrix of a multiplication, pressing it clears only the "
      "left window.",
      "Determinant. Finds the determinant of a square matrix of order at most 4.",
      "Minors. Finds the array of minors of a square matrix of order at most 4.",
      "Cofactors. Finds the array of cofactors of a square matrix of order at most 4.",
      "Matrix sum. Adds two matrices.",
      "Matrix difference. Subtracts one matrix from another.",
      "Matrix product. Multiplies one matrix by another.",
      "Product by a number. Multiplies a matrix by a number.",
      "Transfer. Moves the result window's contents into the data window.",
      "Transpose. Transposes the given matrix, i.e. swaps its rows and columns.",
      "RND. Fills the matrix with random numbers in the range [-100;100].",
      "STO. Puts the data matrix into memory.",
      "RCL. Brings back the matrix last put into memory.",
      "Help. This button opens the main help.",
      "Exit. Ends the program and closes it.",
      "",
      "HOW TO WORK",
      "1. At the top of the window are 2 small editors. They change the number of rows and "
      "columns respectively.",
      "While the program waits for the second matrix of a multiplication, these editors change "
      "the size of the left (data) window only.",
      "2. On the left and on the right are two windows (data and result), but only the left one "
      "can be edited. Enter the data for the calculations into it.",
      "A double click on the result window fully resets the data of both windows.",
      "3. At the bottom of the window the program shows its messages as it works, and the "
      "context help (on a right click).",
      "4. The arithmetic operations (sum, difference, product, product by a number) take two "
      "steps:",
      "  1) First enter the first matrix and press the key of the operation;",
      "  2) Then enter the second matrix (or a number, in the top left corner) and press the key "
      "pressed the first time again.",
      "5. Every other operation is done by pressing its key after entering the matrix.",
      "",
      std::string(78, '-'),
      "",
      "The program \"LINEARIUM\" was created in 2026.",
      "Author",
      "The developers of LINEARIUM.",
  };
  // As with the Russian list, this is the one shared object, built at the first request for
  // English help.
  return lines;
}

}  // namespace

// Chooses between the two lists at each call, so a change of language takes effect at the next
// call. A reference obtained earlier still refers to the list of the earlier language.
const std::vector<std::string>& HelpText() {
  // Russian is the fallback: any language other than kEnglish gets the Russian page.
  return CurrentLanguage() == Language::kEnglish ? EnglishHelpText() : RussianHelpText();
}

// Searches the hints from the top, comparing whole names, case included, so "Button1" does not
// stop at "Button11". With 18 entries a plain scan is enough. The text is picked from the Russian
// and English pair at the moment of the call.
std::string_view HintOf(std::string_view control) {
  // Bound by reference, so that neither the pair nor its message is copied on each turn.
  for (const auto& [name, hint] : kHints)
    if (name == control) return Said(hint);
  // An empty view stands for "no hint". The caller can test it with empty(); ShowHint passes it on
  // as it is.
  return {};
}

// Works as a switch: a press with the page open closes it, and a press with it closed fills it and
// opens it. Memo2.visible is the only state that decides which, so the switching depends on
// HideHelp clearing that flag.
void BitBtn2Click(Workspace& ws) {
  // Tested before anything is written, so that a closing press does not rebuild the text.
  if (ws.Memo2.visible) {
    ws.HideHelp();
    // Without this return the code below would set visible again at once, and the page could not
    // be closed with its own button.
    return;
  }
  // The assignment copies the shared list, so changes made to Memo2.lines do not reach it. The
  // language is read here too: a page already open keeps its text, and closing and reopening it
  // brings the other language.
  ws.Memo2.lines = HelpText();  // rebuilt at every opening: always exactly these lines
  // Set last, so the page is marked visible only when its lines are complete; if the copy threw,
  // the flag would stay false.
  ws.Memo2.visible = true;
}

// A click on the form closes the help and, unlike the help button, can never open it. It does not
// look at visible first, so HideHelp is also called when no page is open.
void FormClick(Workspace& ws) { ws.HideHelp(); }

// Runs on each mouse move over the exit button and writes the question again each time, over any
// message or hint on the line. FormMouseMove later recognizes it by its text, so both must use the
// same message.
void BitBtn1MouseMove(Workspace& ws) { ws.ShowStatus(Say(said::kExitQuestion)); }

// Takes the exit question away once the pointer is back over the form. No flag records that the
// question was shown; the text on the status line is itself the record.
void FormMouseMove(Workspace& ws) {
  // The comparison protects other messages. After a paste, for example, the line tells what landed
  // where; it differs from the question, so moving the mouse over the form leaves it standing. An
  // unconditional ClearStatus would wipe each message at the first move.
  if (ws.Memo1.text == Say(said::kExitQuestion)) ws.ClearStatus();
}

// One handler for each control, since the handlers receive only the workspace and not the control
// that was clicked; the name is therefore written out in each. It has to match its key in kHints
// exactly, and the compiler does not check this: a misspelt name would show an empty hint.
void Button1ContextPopup(Workspace& ws) { ShowHint(ws, "Button1"); }
void Button2ContextPopup(Workspace& ws) { ShowHint(ws, "Button2"); }
void Button3ContextPopup(Workspace& ws) { ShowHint(ws, "Button3"); }
void Button4ContextPopup(Workspace& ws) { ShowHint(ws, "Button4"); }
void Button5ContextPopup(Workspace& ws) { ShowHint(ws, "Button5"); }
void Button6ContextPopup(Workspace& ws) { ShowHint(ws, "Button6"); }
void Button7ContextPopup(Workspace& ws) { ShowHint(ws, "Button7"); }
// The numbers do not follow the order of the operations: Button8 is RCL, while its counterpart STO
// is Button14. Take the meaning of a button from kHints or the command table, not from its number.
void Button8ContextPopup(Workspace& ws) { ShowHint(ws, "Button8"); }
void Button9ContextPopup(Workspace& ws) { ShowHint(ws, "Button9"); }
void Button10ContextPopup(Workspace& ws) { ShowHint(ws, "Button10"); }
void Button11ContextPopup(Workspace& ws) { ShowHint(ws, "Button11"); }
void Button12ContextPopup(Workspace& ws) { ShowHint(ws, "Button12"); }
void Button13ContextPopup(Workspace& ws) { ShowHint(ws, "Button13"); }
void Button14ContextPopup(Workspace& ws) { ShowHint(ws, "Button14"); }
// The exit and help buttons have hints although they have no row in the command table. This hint
// lasts only until the pointer next moves over the exit button, when BitBtn1MouseMove writes the
// question over it; a move over the form leaves it, as its text is not the question.
void BitBtn1ContextPopup(Workspace& ws) { ShowHint(ws, "BitBtn1"); }
void BitBtn2ContextPopup(Workspace& ws) { ShowHint(ws, "BitBtn2"); }
// The two grids are looked up in the same way as the buttons. The handlers only show text and
// leave the cells alone; the double click that the second grid's hint speaks of is not handled
// here.
void StringGrid1ContextPopup(Workspace& ws) { ShowHint(ws, "StringGrid1"); }
void StringGrid2ContextPopup(Workspace& ws) { ShowHint(ws, "StringGrid2"); }

}  // namespace linearium
