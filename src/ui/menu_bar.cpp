// The menu bar: every command of the window in menus, each item running what its button or key
// runs. Items whose key another part of the window already answers show it without taking it
// (the key stays with its owner, and Qt would find two owners ambiguous and run neither).
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "commands/command_table.h"
#include "ui/Unit1.h"
#include "ui/algebra_keys.h"
#include "ui/commands_help.h"
#include "ui/derivation_panel.h"
#include "ui/main_window.h"

namespace {

// Each item keeps the words it was made with (its Russian, the translations' source) and the key
// it shows, so that a change of language says it again in place, its state kept.
constexpr char kSource[] = "linearium_source";
constexpr char kCommand[] = "linearium_command";
constexpr char kShownKey[] = "linearium_shown_key";

void SayAgain(QAction* action) {
  QString text;
  if (const QVariant command = action->property(kCommand); command.isValid()) {
    const auto& row = linearium::Describe(static_cast<linearium::Command>(command.toInt()));
    text = QString::fromUtf8(linearium::Said(row.menu_text).data());
  } else if (const QByteArray source = action->property(kSource).toByteArray(); !source.isEmpty()) {
    text = QCoreApplication::translate("Menus", source.constData());
  } else {
    return;
  }
  if (const QString key = action->property(kShownKey).toString(); !key.isEmpty())
    text += '\t' + key;
  action->setText(text);
}

// An item (or a menu's title) in the words given, marked for the translations by
// QT_TRANSLATE_NOOP("Menus", ...) where it is made.
QAction* Worded(QAction* action, const char* source) {
  action->setProperty(kSource, QByteArray(source));
  SayAgain(action);
  return action;
}

QMenu* Worded(QMenu* menu, const char* source) {
  Worded(menu->menuAction(), source);
  return menu;
}

// An item showing a key that is answered elsewhere: the key is written in the item's key
// column (after a tab), not made the item's shortcut, so that it has one owner. As a shortcut,
// even of the menu alone, Qt matched it as well while the bar kept the keyboard after F10 or
// Alt and Esc, found the key ambiguous and ran nothing.
QAction* ShownKey(QAction* action, const QKeySequence& key) {
  action->setProperty(kShownKey, key.toString(QKeySequence::NativeText));
  SayAgain(action);
  return action;
}

void SayAgain(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    SayAgain(action);
    if (action->menu() != nullptr) SayAgain(action->menu());
  }
}

}  // namespace

void MainWindow::SayMenusAgain() {
  for (QAction* title : menuBar()->actions()) {
    SayAgain(title);
    if (title->menu() != nullptr) SayAgain(title->menu());
  }
  ShownKey(help_item_, form_->CommandButton("BitBtn2")->shortcut());
}

QMenu* MainWindow::LanguageMenu() {
  // Its title and items are in both languages, never translated: whoever cannot read the one
  // the window speaks finds the way back.
  auto* menu = new QMenu("&Язык / Language", this);
  menu->setObjectName("LanguageMenu");
  auto* group = new QActionGroup(menu);
  for (const auto& [text, chosen] : {std::pair{"&Русский", linearium::Language::kRussian},
                                     std::pair{"&English", linearium::Language::kEnglish}}) {
    QAction* item = menu->addAction(QString::fromUtf8(text), this,
                                    [this, chosen = chosen] { ChooseLanguage(chosen); });
    item->setCheckable(true);
    item->setData(static_cast<int>(chosen));
    group->addAction(item);
  }
  connect(menu, &QMenu::aboutToShow, this, [menu] {
    for (QAction* item : menu->actions())
      item->setChecked(item->data().toInt() == static_cast<int>(linearium::CurrentLanguage()));
  });
  return menu;
}

void MainWindow::BuildMenus() {
  menuBar()->addMenu(FileMenu());
  menuBar()->addMenu(EditMenu());
  QMenu* view = Worded(menuBar()->addMenu(QString()), QT_TRANSLATE_NOOP("Menus", "&Вид"));
  QAction* exact = ShownKey(Worded(view->addAction(QString(), form_, &TForm1::ToggleExactView),
                                   QT_TRANSLATE_NOOP("Menus", "&Точные значения")),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  exact->setCheckable(true);
  connect(view, &QMenu::aboutToShow, this,
          [this, exact] { exact->setChecked(form_->ShowsExactView()); });
  ShownKey(Worded(view->addAction(QString(), form_, &TForm1::ToggleDerivationPanel),
                  QT_TRANSLATE_NOOP("Menus", "&Ход решения")),
           QKeySequence(Qt::Key_F3));
  view->addSeparator();
  ShownKey(Worded(view->addAction(QString(), form_, [this] { form_->StepCellWidth(1); }),
                  QT_TRANSLATE_NOOP("Menus", "&Шире ячейки")),
           QKeySequence(Qt::CTRL | Qt::Key_Plus));
  ShownKey(Worded(view->addAction(QString(), form_, [this] { form_->StepCellWidth(-1); }),
                  QT_TRANSLATE_NOOP("Menus", "&Уже ячейки")),
           QKeySequence(Qt::CTRL | Qt::Key_Minus));
  ShownKey(Worded(view->addAction(QString(), form_, &TForm1::ResetCellWidth),
                  QT_TRANSLATE_NOOP("Menus", "&Обычная ширина ячеек")),
           QKeySequence(Qt::CTRL | Qt::Key_0));
  view->addSeparator();
  view->addMenu(LanguageMenu());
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
  auto* menu = Worded(new QMenu(this), QT_TRANSLATE_NOOP("Menus", "&Файл"));
  Worded(menu->addAction(QString(), QKeySequence::Open, this, &MainWindow::OpenWithDialog),
         QT_TRANSLATE_NOOP("Menus", "&Открыть…"));
  Worded(menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                         [this] { SaveWithDialog(false); }),
         QT_TRANSLATE_NOOP("Menus", "Сохранить &данные…"));
  Worded(menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                         [this] { SaveWithDialog(true); }),
         QT_TRANSLATE_NOOP("Menus", "Сохранить &результат…"));
  fractions_ = Worded(menu->addAction(QString()),
                      QT_TRANSLATE_NOOP("Menus", "Сохранять точные значения &дробями"));
  fractions_->setCheckable(true);
  menu->addSeparator();
  Worded(menu->addAction(QString(), this, &MainWindow::SaveDerivationWithDialog),
         QT_TRANSLATE_NOOP("Menus", "Сохранить &ход решения…"));
  Worded(menu->addAction(QString(), QKeySequence::Print, this, &MainWindow::PrintDerivation),
         QT_TRANSLATE_NOOP("Menus", "&Печать…"));
  menu->addSeparator();
  recent_ = Worded(menu->addMenu(QString()), QT_TRANSLATE_NOOP("Menus", "&Недавние файлы"));
  connect(recent_, &QMenu::aboutToShow, this, &MainWindow::ShowRecentFiles);
  menu->addSeparator();
  Worded(menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Q),
                         form_->CommandButton("BitBtn1"), &QPushButton::click),
         QT_TRANSLATE_NOOP("Menus", "В&ыход"));
  return menu;
}

QMenu* MainWindow::EditMenu() {
  auto* menu = Worded(new QMenu(this), QT_TRANSLATE_NOOP("Menus", "&Правка"));
  StepRunner& runner = form_->runner();
  QAction* undo = ShownKey(Worded(menu->addAction(QString(), &runner, &StepRunner::Undo),
                                  QT_TRANSLATE_NOOP("Menus", "&Отменить")),
                           QKeySequence::Undo);
  QAction* redo = ShownKey(Worded(menu->addAction(QString(), &runner, &StepRunner::Redo),
                                  QT_TRANSLATE_NOOP("Menus", "&Повторить")),
                           QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(menu, &QMenu::aboutToShow, this, [&runner, undo, redo] {
    undo->setEnabled(runner.History().CanUndo());
    redo->setEnabled(runner.History().CanRedo());
  });
  menu->addSeparator();
  ShownKey(Worded(menu->addAction(QString(), form_,
                                  [this] { form_->CopyFromChosenGrid(CopyKind::kTexts); }),
                  QT_TRANSLATE_NOOP("Menus", "&Копировать")),
           QKeySequence::Copy);
  ShownKey(Worded(menu->addAction(QString(), form_,
                                  [this] { form_->CopyFromChosenGrid(CopyKind::kExact); }),
                  QT_TRANSLATE_NOOP("Menus", "Копировать &точные значения")),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  Worded(menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), form_,
                         [this] { form_->CopyFromChosenGrid(CopyKind::kLatex); }),
         QT_TRANSLATE_NOOP("Menus", "Копировать как &LaTeX"));
  ShownKey(Worded(menu->addAction(QString(), form_, &TForm1::PasteIntoDataGrid),
                  QT_TRANSLATE_NOOP("Menus", "&Вставить")),
           QKeySequence::Paste);
  Worded(menu->addAction(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), form_,
                         &TForm1::PasteAsMatrix),
         QT_TRANSLATE_NOOP("Menus", "Вставить как &матрицу"));
  menu->addSeparator();
  ShownKey(Worded(menu->addAction(QString(), form_, &TForm1::SelectAllInChosenGrid),
                  QT_TRANSLATE_NOOP("Menus", "Выделить в&сё")),
           QKeySequence::SelectAll);
  return menu;
}

QMenu* MainWindow::MatrixMenu() {
  auto* menu = Worded(new QMenu(this), QT_TRANSLATE_NOOP("Menus", "&Матрица"));
  // The button commands, each a click on its button, then those of any order.
  bool buttons = true;
  QMenu* spaces = nullptr;
  for (const linearium::CommandDescription& row : linearium::Commands()) {
    const auto command_item = [&row](QAction* action) {
      action->setProperty(kCommand, static_cast<int>(row.command));
      SayAgain(action);
      return action;
    };
    if (row.button != nullptr) {
      command_item(
          menu->addAction(QString(), form_->CommandButton(row.button), &QPushButton::click));
      continue;
    }
    if (buttons) menu->addSeparator();
    buttons = false;
    // The spaces and eigenvalues in a submenu of their own, after the others of any order.
    if (row.spaces && spaces == nullptr)
      spaces = Worded(menu->addMenu(QString()),
                      QT_TRANSLATE_NOOP("Menus", "Пространства и собственные &значения"));
    const linearium::AlgebraCommand command = *row.algebra;
    ShownKey(
        command_item((row.spaces ? spaces : menu)
                         ->addAction(QString(), this,
                                     [this, command] { form_->algebraKeys().Start(command); })),
        QKeySequence(QString::fromUtf8(row.key), QKeySequence::PortableText));
  }
  return menu;
}

QMenu* MainWindow::HelpMenu() {
  auto* menu = Worded(new QMenu(this), QT_TRANSLATE_NOOP("Menus", "Сп&равка"));
  // The help button's key belongs to its caption: Alt+С, in English Alt+H.
  help_item_ =
      Worded(menu->addAction(QString(), form_->CommandButton("BitBtn2"), &QPushButton::click),
             QT_TRANSLATE_NOOP("Menus", "&Справка"));
  Worded(menu->addAction(QString(), this,
                         [this] {
                           auto* help = findChild<CommandsHelp*>(CommandsHelp::kName);
                           if (help == nullptr) help = new CommandsHelp(this);
                           help->show();
                           help->raise();
                         }),
         QT_TRANSLATE_NOOP("Menus", "&Команды и клавиши"));
  Worded(menu->addAction(QString(), this, &MainWindow::ShowAbout),
         QT_TRANSLATE_NOOP("Menus", "&О программе"));
  return menu;
}
