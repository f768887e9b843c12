/*
 * Fills a separate help window with a two-column table of keys and what they do. SayAgain builds
 * the whole page: first the entries of the shared command table, then the fixed rows kept here,
 * then a closing line about the menus. The fixed rows are stored untranslated and looked up each
 * time the page is built, so the constructor and a later change of language go through the same
 * code.
 */
#include "ui/commands_help.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "commands/command_table.h"

namespace {

// Each row beside the commands' own: the key or menu, and what it does.
const char* const kRows[][2] = {
    {"F3", QT_TRANSLATE_NOOP(
               "CommandsHelp",
               "Ход решения: как получена выбранная ячейка результата, в точных дробях, или почему "
               "команда отказала (строка 0 = 1, нулевой определитель); копируется как LaTeX или "
               "документ LaTeX")},
    {"Ctrl+P", QT_TRANSLATE_NOOP(
                   "CommandsHelp",
                   "Напечатать ход решения; Файл → «Сохранить ход решения…»: PDF, LaTeX или HTML")},
    {"Ctrl+Shift+F",
     QT_TRANSLATE_NOOP("CommandsHelp",
                       "Точные значения в таблице результата вместо текстов, и обратно")},
    {"Ctrl+Z, Ctrl+Y", QT_TRANSLATE_NOOP("CommandsHelp", "Отменить и повторить действие")},
    {"Ctrl+C, Ctrl+Shift+C",
     QT_TRANSLATE_NOOP("CommandsHelp",
                       "Копировать выделенное: тексты или точные значения дробями")},
    {"Ctrl+Shift+L", QT_TRANSLATE_NOOP("CommandsHelp", "Копировать выделенное как матрицу LaTeX")},
    {"Ctrl+V",
     QT_TRANSLATE_NOOP(
         "CommandsHelp",
         "Вставить блок в таблицу данных; блок от 2 × 2 в первую ячейку становится матрицей, "
         "строка состояния говорит, куда он лёг; читается и матрица LaTeX")},
    {"Ctrl+Shift+V", QT_TRANSLATE_NOOP("CommandsHelp", "Вставить как матрицу из любой ячейки")},
    {"Ctrl+O, Ctrl+S, Ctrl+Shift+S",
     QT_TRANSLATE_NOOP(
         "CommandsHelp",
         "Открыть матрицу из файла (CSV, TSV, текст, Matrix Market); сохранить данные или "
         "результат (ещё и LaTeX)")},
    {QT_TRANSLATE_NOOP("CommandsHelp", "Ctrl+Плюс, Ctrl+Минус, Ctrl+0"),
     QT_TRANSLATE_NOOP("CommandsHelp", "Шире, уже или обычная ширина ячеек")},
    {QT_TRANSLATE_NOOP("CommandsHelp", "Ввод в ячейку"),
     QT_TRANSLATE_NOOP(
         "CommandsHelp",
         "Набранное число стрелки записывают и переходят в соседнюю ячейку; Enter — вниз, "
         "Shift+Enter — вверх; F2 или двойной щелчок — правка, где стрелки двигают курсор")},
    {QT_TRANSLATE_NOOP("CommandsHelp", "Дроби"),
     QT_TRANSLATE_NOOP("CommandsHelp", "«1/3» в ячейке — число 1/3: команды считают его точно")},
    {"Esc",
     QT_TRANSLATE_NOOP("CommandsHelp", "Отменить долгую команду, пока видно окно с её ходом")},
};

}  // namespace

// Qt::Window makes this a top-level window although it has a parent, and the parent still owns and
// deletes it.
CommandsHelp::CommandsHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(kName);
  // Left open, this window does not keep the program running once the others are closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(560, 480);
  text_ = new QTextBrowser(this);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
  // Comes last because it writes into text_, which must exist by then.
  SayAgain();
}

// Builds the page from scratch, so it can be called any number of times without rows piling up. A
// command without a key or with an empty help text gets no row.
void CommandsHelp::SayAgain() {
  setWindowTitle(tr("Команды и клавиши"));
  text_->setAccessibleName(tr("Команды и клавиши"));
  QString html = "<table cellspacing='0' cellpadding='4'>";
  // Both texts are escaped here, so rows are passed in as plain text: a "<" in one would show as
  // that character and not start a tag. The nowrap style keeps a pair such as "Ctrl+C,
  // Ctrl+Shift+C" on one line.
  auto row = [&html](const QString& key, const QString& what) {
    html += "<tr><td style='white-space:nowrap'><b>" + key.toHtmlEscaped() + "</b></td><td>" +
            what.toHtmlEscaped() + "</td></tr>";
  };
  // The commands with keys first, as their table describes them.
  for (const linearium::CommandDescription& command : linearium::Commands())
    if (command.key != nullptr && *command.help.text != '\0')
      row(command.key, QString::fromUtf8(linearium::Said(command.help).data()));
  // Keys go through tr as well, since some contain words. One without a translation, such as "F3",
  // comes back unchanged.
  for (const auto& other : kRows) row(tr(other[0]), tr(other[1]));
  html += "</table><p>" +
          tr("Меню: Файл, Правка, Вид, Матрица, Справка — там же все команды и их клавиши.") +
          "</p>";
  text_->setHtml(html);
}

QString CommandsHelp::Text() const { return text_->toPlainText(); }
