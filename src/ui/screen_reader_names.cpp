#include "ui/screen_reader_names.h"

#include <QKeySequence>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "commands/guidance.h"

void DescribeForScreenReaders(QWidget* form) {
  for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const std::string_view hint = linearium::HintOf(control->objectName().toStdString());
    if (hint.empty()) continue;
    const QString text = QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size()));
    control->setAccessibleName(text.section('.', 0, 0));
    control->setAccessibleDescription(text);
    // The right-click hint in the status line stays as it is.
    const auto* button = qobject_cast<QPushButton*>(control);
    const QKeySequence shortcut = button != nullptr ? button->shortcut() : QKeySequence();
    control->setToolTip(shortcut.isEmpty()
                            ? text
                            : text + " (" + shortcut.toString(QKeySequence::NativeText) + ")");
  }
  const struct {
    const char* control;
    const char* name;
    const char* description;
  } others[] = {
      {"Label1", "ДАННЫЕ", "Заголовок окна данных"},
      {"Label2", "РЕЗУЛЬТАТ", "Заголовок окна результата"},
      {"Label3", "СТРОК", "Подпись редактора числа строк"},
      {"Label4", "СТОЛБЦОВ", "Подпись редактора числа столбцов"},
      {"Memo1", "СООБЩЕНИЯ", "Строка сообщений программы и контекстной справки"},
      {"Memo2", "СПРАВКА", "Текст главной справки"},
      {"SpinEdit1", "СТРОК", "Число строк матрицы данных"},
      {"SpinEdit2", "СТОЛБЦОВ", "Число столбцов матрицы данных"},
      {"StringGrid3", "ПАМЯТЬ", "Матрица, сохранённая кнопкой STO"},
  };
  for (const auto& other : others) {
    auto* control = form->findChild<QWidget*>(other.control, Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    control->setAccessibleName(QString::fromUtf8(other.name));
    control->setAccessibleDescription(QString::fromUtf8(other.description));
  }
}
