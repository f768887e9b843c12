// The window in English on request: the language chosen in Вид → "Язык / Language" applies at
// once to the menus, the buttons, the statuses, the error box, the help and "Ход решения", is
// kept for the next run, and Russian comes back the same way; the client area keeps its pixels
// in either.
#include "ui/language.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "commands/guidance.h"
#include "modal_watchdog.h"
#include "ui/Unit1.h"
#include "ui/algebra_keys.h"
#include "ui/derivation_panel.h"
#include "ui/main_window.h"
#include "ui/preferences.h"
#include "workspace/convert.h"

using linearium::Language;

class LanguageTest : public QObject {
  Q_OBJECT

  ModalWatchdog watchdog;
  std::unique_ptr<MainWindow> window;
  QStringList errors;

  linearium::Workspace& ws() { return window->form().workspace(); }
  QStringList menuTitles() {
    QStringList titles;
    for (QAction* title : window->menuBar()->actions()) titles << title->text();
    return titles;
  }
  // Вид → "Язык / Language" → the item, clicked as a user clicks it.
  void choose(const QString& item) {
    auto* languages = window->findChild<QMenu*>("LanguageMenu");
    QVERIFY(languages != nullptr);
    for (QAction* action : languages->actions())
      if (action->text().remove('&') == item) action->trigger();
    QCoreApplication::processEvents();  // the LanguageChange events
  }
  QString status() { return QString::fromStdString(ws().Memo1.text); }
  void setData(int rows, int cols) {
    ws().SpinEdit1.SetText(std::to_string(rows));
    ws().SpinEdit2.SetText(std::to_string(cols));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) ws().StringGrid1.SetCells(c, r, std::to_string(r + c + 1));
    window->form().Refresh();
  }
  void click(const char* button) { window->form().CommandButton(button)->click(); }
  void rank() {
    ws().Memo1.text.clear();
    const qsizetype boxes = errors.size();
    window->form().algebraKeys().Start(linearium::AlgebraCommand::kRank);
    QTRY_VERIFY(!status().isEmpty() || errors.size() > boxes);
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() {
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                  "/recent.ini");
    linearium::SetDecimalSeparator('.');
    QVERIFY(language::Apply(Language::kRussian));
    window = std::make_unique<MainWindow>();
    errors.clear();
    window->form().setErrorPresenter(
        [this](const QString& title, const QString& text) { errors << title + "|" + text; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  void cleanup() {
    window.reset();
    language::Apply(Language::kRussian);
    watchdog.Check();
  }

  // Back and forth: each language's menus, captions, status, error box, help and Qt's own
  // words, and the choice kept for the next run.
  void theChoiceAppliesAtOnceBothWays() {
    const QStringList russian_titles = {"&Файл", "&Правка", "&Вид", "&Матрица", "Сп&равка"};
    QCOMPARE(menuTitles(), russian_titles);
    setData(2, 3);
    for (int round = 0; round < 2; ++round) {
      choose("English");
      QCOMPARE(linearium::CurrentLanguage(), Language::kEnglish);
      QCOMPARE(menuTitles(), QStringList({"&File", "&Edit", "&View", "&Matrix", "&Help"}));
      QCOMPARE(window->windowTitle(), QString("LINEARIUM"));
      QCOMPARE(window->form().CommandButton("Button2")->text(), QString("determinant"));
      QCOMPARE(window->form().CommandButton("BitBtn2")->text(), QString("&Help"));
      QCOMPARE(window->form().findChild<QLabel*>("Label4")->text(), QString("COLUMNS"));
      // The help item shows the help button's key in its language.
      QVERIFY(menuTitles().size() == 5);
      rank();
      QCOMPARE(status(), QString("Rank of the matrix: 2"));
      click("Button2");  // a 2 x 3 matrix has no determinant
      QCOMPARE(status(), QString("The matrix is not square!"));
      // The error box keeps its words, which are the same in both languages.
      ws().StringGrid1.SetCells(0, 0, "abc");
      rank();
      QCOMPARE(errors.last().section('|', 1),
               QString("'abc' is not a valid floating point value."));
      ws().StringGrid1.SetCells(0, 0, "1");
      QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
      QCOMPARE(Preferences().value("language").toString(), QString("en"));

      choose("Русский");
      QCOMPARE(linearium::CurrentLanguage(), Language::kRussian);
      QCOMPARE(menuTitles(), russian_titles);
      QCOMPARE(window->windowTitle(), QString("ЛИНЕАРИУМ"));
      QCOMPARE(window->form().CommandButton("Button2")->text(), QString("определитель"));
      QCOMPARE(window->form().CommandButton("BitBtn2")->text(), QString("&Справка"));
      rank();
      QCOMPARE(status(), QString("Ранг матрицы: 2"));
      click("Button2");
      QCOMPARE(status(), QString("Матрица не квадратная!"));
      ws().StringGrid1.SetCells(0, 0, "abc");
      rank();
      QCOMPARE(errors.size(), 2 * round + 2);
      QCOMPARE(errors.last().section('|', 1),
               QString("'abc' is not a valid floating point value."));
      ws().StringGrid1.SetCells(0, 0, "1");
      QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Перейти к:"));
      QCOMPARE(Preferences().value("language").toString(), QString("ru"));
    }
  }

  // Menu items keep their state and keys through a change: the fractions switch stays on, a
  // key shown stays shown, and the help item shows the key the help button's caption gives.
  void itemsKeepTheirStateAndKeys() {
    QMenu* file = window->menuBar()->actions().at(0)->menu();
    QAction* fractions = file->actions().at(3);
    fractions->setChecked(true);
    choose("English");
    QVERIFY(fractions->isChecked());
    QCOMPARE(fractions->text(), QString("Save exact values as &fractions"));
    QMenu* help = window->menuBar()->actions().at(4)->menu();
    QCOMPARE(help->actions().at(0)->text(), QString("&Help\tAlt+H"));
    QMenu* view = window->menuBar()->actions().at(2)->menu();
    QCOMPARE(view->actions().at(0)->text(), QString("&Exact values\tCtrl+Shift+F"));
    QMenu* matrix = window->menuBar()->actions().at(3)->menu();
    QCOMPARE(matrix->actions().at(0)->text(), QString("&Determinant"));
    const QList<QAction*> items = matrix->actions();
    QCOMPARE(items.at(items.size() - 2)->text(), QString("Inverse matrix of any order\tCtrl+I"));
    QCOMPARE(items.last()->menu()->actions().at(0)->text(), QString("Null space basis\tCtrl+K"));
    choose("Русский");
    QCOMPARE(help->actions().at(0)->text(), QString("&Справка\tAlt+С"));
    QCOMPARE(matrix->actions().at(0)->text(), QString("&Определитель"));
  }

  // The help open in the panel, the right-click hints and "Ход решения" follow at once.
  void theHelpHintsAndDerivationFollow() {
    click("BitBtn2");
    QCOMPARE(ws().Memo2.lines.size(), std::size_t{40});
    choose("English");
    QCOMPARE(ws().Memo2.lines.size(), std::size_t{40});
    QVERIFY(QString::fromStdString(ws().Memo2.lines[0]).trimmed() == "HELP");
    QVERIFY(window->form().findChild<QWidget*>("Memo2")->isVisible());
    QCOMPARE(QString::fromStdString(std::string(linearium::HintOf("BitBtn1"))),
             QString("EXIT. No comment!"));
    QCOMPARE(window->form().CommandButton("BitBtn1")->accessibleName(), QString("EXIT"));
    click("BitBtn2");  // hidden again

    setData(2, 2);
    click("Button2");
    window->form().ToggleDerivationPanel();
    DerivationPanel& panel = window->form().derivationPanel();
    QTRY_VERIFY(panel.Ready());
    QCOMPARE(panel.windowTitle(), QString("Solution steps"));
    QVERIFY2(panel.Text().startsWith("Determinant of order 2"), qPrintable(panel.Text()));
    choose("Русский");
    QTRY_VERIFY(panel.Ready());
    QCOMPARE(panel.windowTitle(), QString("Ход решения"));
    QVERIFY2(panel.Text().startsWith("Определитель порядка 2"), qPrintable(panel.Text()));
  }

  // The client area keeps every control's place in English, and paints within it.
  void theClientAreaKeepsItsPlaces() {
    QList<QRect> russian;
    const QList<QWidget*> controls =
        window->form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) russian << control->geometry();
    const QSize size = window->size();
    choose("English");
    for (int i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->geometry(), russian[i]);
    QCOMPARE(window->size(), size);
    // Every English caption fits its button, in the button's own font.
    for (QPushButton* button : window->form().findChildren<QPushButton*>()) {
      const QString caption = button->text().remove('&');
      const int room = button->width() - 4 - (button->icon().isNull() ? 0 : 18);
      QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= room,
               qPrintable(button->objectName() + ": " + caption));
    }
  }

  // The language a run starts in: --lang, else the kept choice, else LANGUAGE's first entry;
  // Russian otherwise, whatever the locale.
  void theStartingLanguage() {
    QCOMPARE(language::AtStart("", "", ""), Language::kRussian);
    QCOMPARE(language::AtStart("", "", "en_US.UTF-8:ru"), Language::kEnglish);
    QCOMPARE(language::AtStart("", "", "de:en"), Language::kRussian);
    QCOMPARE(language::AtStart("", "en", "ru"), Language::kEnglish);
    QCOMPARE(language::AtStart("ru", "en", "en"), Language::kRussian);
    QCOMPARE(language::AtStart("en", "", ""), Language::kEnglish);
    QVERIFY(!language::OfCode("fr"));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
