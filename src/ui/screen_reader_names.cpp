/*
 * Names the form's direct child controls for assistive technology in two passes. The first takes
 * each control's text from its hint and makes the tooltip from it too; the second goes through a
 * fixed table of controls and sets their name and description, replacing what the first pass set
 * if a control has both. Each call writes the texts afresh, the table's in the language installed
 * at that moment.
 */
#include "ui/screen_reader_names.h"

#include <QCoreApplication>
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
    // The text before the first full stop, or the whole hint if it has none: "Adds rows. Keeps the
    // rest." gives "Adds rows".
    control->setAccessibleName(text.section('.', 0, 0));
    control->setAccessibleDescription(text);
    // The right-click hint in the status line stays as it is.
    const auto* button = qobject_cast<QPushButton*>(control);
    // A control that is not a push button gets an empty sequence here, so its tooltip is the bare
    // hint.
    const QKeySequence shortcut = button != nullptr ? button->shortcut() : QKeySequence();
    control->setToolTip(shortcut.isEmpty()
                            ? text
                            : text + " (" + shortcut.toString(QKeySequence::NativeText) + ")");
  }
  // QT_TRANSLATE_NOOP only marks the strings for the translation tools; they stay in Russian here
  // and are looked up in the loop below.
  const struct {
    const char* control;
    const char* name;
    const char* description;
  } others[] = {
      {"Label1", QT_TRANSLATE_NOOP("ScreenReaderNames", "ДАННЫЕ"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Заголовок окна данных")},
      {"Label2", QT_TRANSLATE_NOOP("ScreenReaderNames", "РЕЗУЛЬТАТ"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Заголовок окна результата")},
      {"Label3", QT_TRANSLATE_NOOP("ScreenReaderNames", "СТРОК"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Подпись редактора числа строк")},
      {"Label4", QT_TRANSLATE_NOOP("ScreenReaderNames", "СТОЛБЦОВ"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Подпись редактора числа столбцов")},
      {"Memo1", QT_TRANSLATE_NOOP("ScreenReaderNames", "СООБЩЕНИЯ"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Строка сообщений программы и контекстной справки")},
      {"Memo2", QT_TRANSLATE_NOOP("ScreenReaderNames", "СПРАВКА"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Текст главной справки")},
      {"SpinEdit1", QT_TRANSLATE_NOOP("ScreenReaderNames", "СТРОК"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Число строк матрицы данных")},
      {"SpinEdit2", QT_TRANSLATE_NOOP("ScreenReaderNames", "СТОЛБЦОВ"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Число столбцов матрицы данных")},
      {"StringGrid3", QT_TRANSLATE_NOOP("ScreenReaderNames", "ПАМЯТЬ"),
       QT_TRANSLATE_NOOP("ScreenReaderNames", "Матрица, сохранённая кнопкой STO")},
  };
  for (const auto& other : others) {
    // Each control named in the table must be a direct child of the form under that exact object
    // name.
    auto* control = form->findChild<QWidget*>(other.control, Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    control->setAccessibleName(QCoreApplication::translate("ScreenReaderNames", other.name));
    control->setAccessibleDescription(
        QCoreApplication::translate("ScreenReaderNames", other.description));
  }
}
