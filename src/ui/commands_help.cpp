#include "ui/commands_help.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "commands/command_table.h"

namespace {

// Each row beside the commands' own: the key or menu, and what it does.
constexpr const char* kRows[][2] = {
    {"F3",
     "Ход решения: как получена выбранная ячейка результата, в точных дробях, или почему "
     "команда отказала (строка 0 = 1, нулевой определитель); копируется как LaTeX или "
     "документ LaTeX"},
    {"Ctrl+P", "Напечатать ход решения; Файл → «Сохранить ход решения…»: PDF, LaTeX или HTML"},
    {"Ctrl+Shift+F", "Точные значения в таблице результата вместо текстов, и обратно"},
    {"Ctrl+Z, Ctrl+Y", "Отменить и повторить действие"},
    {"Ctrl+C, Ctrl+Shift+C", "Копировать выделенное: тексты или точные значения дробями"},
    {"Ctrl+Shift+L", "Копировать выделенное как матрицу LaTeX"},
    {"Ctrl+V",
     "Вставить блок в таблицу данных; блок от 2 × 2 в первую ячейку становится матрицей, "
     "строка состояния говорит, куда он лёг; читается и матрица LaTeX"},
    {"Ctrl+Shift+V", "Вставить как матрицу из любой ячейки"},
    {"Ctrl+O, Ctrl+S, Ctrl+Shift+S",
     "Открыть матрицу из файла (CSV, TSV, текст, Matrix Market); сохранить данные или "
     "результат (ещё и LaTeX)"},
    {"Ctrl+Плюс, Ctrl+Минус, Ctrl+0", "Шире, уже или обычная ширина ячеек"},
    {"Ввод в ячейку",
     "Набранное число стрелки записывают и переходят в соседнюю ячейку; Enter — вниз, "
     "Shift+Enter — вверх; F2 или двойной щелчок — правка, где стрелки двигают курсор"},
    {"Дроби", "«1/3» в ячейке — число 1/3: команды считают его точно"},
    {"Esc", "Отменить долгую команду, пока видно окно с её ходом"},
};

}  // namespace

CommandsHelp::CommandsHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(kName);
  setWindowTitle("Команды и клавиши");
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(560, 480);
  auto* text = new QTextBrowser(this);
  text->setAccessibleName("Команды и клавиши");
  QString html = "<table cellspacing='0' cellpadding='4'>";
  auto row = [&html](const char* key, const char* what) {
    html += "<tr><td style='white-space:nowrap'><b>" + QString(key).toHtmlEscaped() +
            "</b></td><td>" + QString(what).toHtmlEscaped() + "</td></tr>";
  };
  // The commands with keys first, as their table describes them.
  for (const linearium::CommandDescription& command : linearium::Commands())
    if (command.key != nullptr && command.help != nullptr) row(command.key, command.help);
  for (const auto& other : kRows) row(other[0], other[1]);
  html +=
      "</table><p>Меню: Файл, Правка, Вид, Матрица, Справка — там же все команды и их "
      "клавиши.</p>";
  text->setHtml(html);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text);
}

QString CommandsHelp::Text() const { return findChild<QTextBrowser*>()->toPlainText(); }
