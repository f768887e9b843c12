// The menu bar: every command of the window in menus, each item running what its button or key
// runs. Items whose key another part of the window already answers show it without taking it
// (the key stays with its owner, and Qt would find two owners ambiguous and run neither).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "ui/Unit1.h"
#include "ui/algebra_keys.h"
#include "ui/commands_help.h"
#include "ui/derivation_panel.h"
#include "ui/main_window.h"

namespace {

// The button commands, in the order a course meets them.
constexpr struct {
  const char* button;
  const char* text;
} kButtonCommands[] = {
    {"Button2", "&Определитель"},
    {"Button4", "&Миноры"},
    {"Button11", "&Алгебраические дополнения"},
    {"Button3", "О&братная матрица"},
    {"Button10", "&Транспонирование"},
    {"Button6", "&Сумма"},
    {"Button7", "&Разность"},
    {"Button5", "&Произведение"},
    {"Button9", "Произведение на &число"},
    {"Button12", "Перенос &результата в данные"},
    {"Button14", "&Запомнить (STO)"},
    {"Button8", "&Вызвать из памяти (RCL)"},
    {"Button13", "С&лучайные числа (RND)"},
    {"Button1", "С&брос"},
};

// An item showing a key that is answered elsewhere: the key is written in the item's key
// column (after a tab), not made the item's shortcut, so that it has one owner. As a shortcut,
// even of the menu alone, Qt matched it as well while the bar kept the keyboard after F10 or
// Alt and Esc, found the key ambiguous and ran nothing.
QAction* ShownKey(QAction* action, const QKeySequence& key) {
  action->setText(action->text() + '\t' + key.toString(QKeySequence::NativeText));
  return action;
}

}  // namespace

void MainWindow::BuildMenus() {
  menuBar()->addMenu(FileMenu());
  menuBar()->addMenu(EditMenu());
  QMenu* view = menuBar()->addMenu("&Вид");
  QAction* exact = ShownKey(view->addAction("&Точные значения", form_, &TForm1::ToggleExactView),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  exact->setCheckable(true);
  connect(view, &QMenu::aboutToShow, this,
          [this, exact] { exact->setChecked(form_->ShowsExactView()); });
  ShownKey(view->addAction("&Ход решения", form_, &TForm1::ToggleDerivationPanel),
           QKeySequence(Qt::Key_F3));
  view->addSeparator();
  ShownKey(view->addAction("&Шире ячейки", form_, [this] { form_->StepCellWidth(1); }),
           QKeySequence(Qt::CTRL | Qt::Key_Plus));
  ShownKey(view->addAction("&Уже ячейки", form_, [this] { form_->StepCellWidth(-1); }),
           QKeySequence(Qt::CTRL | Qt::Key_Minus));
  ShownKey(view->addAction("&Обычная ширина ячеек", form_, &TForm1::ResetCellWidth),
           QKeySequence(Qt::CTRL | Qt::Key_0));
  menuBar()->addMenu(MatrixMenu());
  menuBar()->addMenu(HelpMenu());
  // F10 opens the first menu, as on other desktops; Alt and a title's letter open its menu.
  connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
  // The items that own their keys own them in "Ход решения" too, where a click may have
  // moved the keyboard (Ctrl+O, Ctrl+S, Ctrl+Shift+L, ...).
  for (QAction* title : menuBar()->actions())
    for (QAction* item : title->menu()->actions())
      if (!item->shortcut().isEmpty() && item->shortcutContext() == Qt::WindowShortcut)
        form_->derivationPanel().addAction(item);
}

QMenu* MainWindow::FileMenu() {
  auto* menu = new QMenu("&Файл", this);
  menu->addAction("&Открыть…", QKeySequence::Open, this, &MainWindow::OpenWithDialog);
  menu->addAction("Сохранить &данные…", QKeySequence(Qt::CTRL | Qt::Key_S), this,
                  [this] { SaveWithDialog(false); });
  menu->addAction("Сохранить &результат…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                  [this] { SaveWithDialog(true); });
  fractions_ = menu->addAction("Сохранять точные значения &дробями");
  fractions_->setCheckable(true);
  menu->addSeparator();
  menu->addAction("Сохранить &ход решения…", this, &MainWindow::SaveDerivationWithDialog);
  menu->addAction("&Печать…", QKeySequence::Print, this, &MainWindow::PrintDerivation);
  menu->addSeparator();
  recent_ = menu->addMenu("&Недавние файлы");
  connect(recent_, &QMenu::aboutToShow, this, &MainWindow::ShowRecentFiles);
  menu->addSeparator();
  menu->addAction("В&ыход", QKeySequence(Qt::CTRL | Qt::Key_Q), form_->CommandButton("BitBtn1"),
                  &QPushButton::click);
  return menu;
}

QMenu* MainWindow::EditMenu() {
  auto* menu = new QMenu("&Правка", this);
  StepRunner& runner = form_->runner();
  QAction* undo =
      ShownKey(menu->addAction("&Отменить", &runner, &StepRunner::Undo), QKeySequence::Undo);
  QAction* redo = ShownKey(menu->addAction("&Повторить", &runner, &StepRunner::Redo),
                           QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(menu, &QMenu::aboutToShow, this, [&runner, undo, redo] {
    undo->setEnabled(runner.History().CanUndo());
    redo->setEnabled(runner.History().CanRedo());
  });
  menu->addSeparator();
  ShownKey(menu->addAction("&Копировать", form_,
                           [this] { form_->CopyFromChosenGrid(CopyKind::kTexts); }),
           QKeySequence::Copy);
  ShownKey(menu->addAction("Копировать &точные значения", form_,
                           [this] { form_->CopyFromChosenGrid(CopyKind::kExact); }),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  menu->addAction("Копировать как &LaTeX", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), form_,
                  [this] { form_->CopyFromChosenGrid(CopyKind::kLatex); });
  ShownKey(menu->addAction("&Вставить", form_, &TForm1::PasteIntoDataGrid), QKeySequence::Paste);
  menu->addAction("Вставить как &матрицу", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), form_,
                  &TForm1::PasteAsMatrix);
  menu->addSeparator();
  ShownKey(menu->addAction("Выделить в&сё", form_, &TForm1::SelectAllInChosenGrid),
           QKeySequence::SelectAll);
  return menu;
}

QMenu* MainWindow::MatrixMenu() {
  auto* menu = new QMenu("&Матрица", this);
  for (const auto& command : kButtonCommands)
    menu->addAction(command.text, form_->CommandButton(command.button), &QPushButton::click);
  menu->addSeparator();
  for (const AlgebraKeys::Key& key : AlgebraKeys::kKeys) {
    const linearium::AlgebraCommand command = key.command;
    QString text = QString::fromUtf8(key.name);
    if (command == linearium::AlgebraCommand::kDeterminant ||
        command == linearium::AlgebraCommand::kInverse)
      text += " любого порядка";
    ShownKey(menu->addAction(text, this, [this, command] { form_->algebraKeys().Start(command); }),
             QKeySequence(key.key));
  }
  return menu;
}

QMenu* MainWindow::HelpMenu() {
  auto* menu = new QMenu("Сп&равка", this);
  // Alt+С belongs to the help button's caption.
  ShownKey(menu->addAction("&Справка", form_->CommandButton("BitBtn2"), &QPushButton::click),
           QKeySequence(QString("Alt+С")));
  menu->addAction("&Команды и клавиши", this, [this] {
    auto* help = findChild<CommandsHelp*>(CommandsHelp::kName);
    if (help == nullptr) help = new CommandsHelp(this);
    help->show();
    help->raise();
  });
  menu->addAction("&О программе", this, &MainWindow::ShowAbout);
  return menu;
}
