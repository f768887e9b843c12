// "Ход решения": F3 shows and hides it beside the window, it follows the commands and the
// result cell chosen, it says in one line why there is nothing to show, it is built only while
// shown, and it copies as LaTeX.
#include "ui/derivation_panel.h"

#include <QAccessible>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <random>

#include "form_fixture.h"

class DerivationPanelTest : public FormFixture {
  Q_OBJECT

  DerivationPanel& panel() { return form->derivationPanel(); }

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void f3ShowsAndHidesItBesideTheWindow() {
    QVERIFY(!panel().isVisible());
    QTest::keyClick(form.get(), Qt::Key_F3);
    QVERIFY(panel().isVisible());
    QVERIFY(panel().geometry().left() > form->frameGeometry().right());
    QCOMPARE(panel().Text(), "Таблица результата пуста.");
    QTest::keyClick(form.get(), Qt::Key_F3);
    QVERIFY(!panel().isVisible());
  }

  void itFollowsTheCommandsAndCopiesAsLatex() {
    setData({{"2", "1", "0"}, {"1", "3", "1"}, {"0", "1", "4"}});
    click(button("Button2"));
    QVERIFY(panel().Text().isEmpty());  // hidden: nothing built
    QTest::keyClick(form.get(), Qt::Key_F3);
    QVERIFY2(panel().Text().contains("det A = 22 + (-4) + 0 = 18"), qPrintable(panel().Text()));
    QTest::keyClick(grid("StringGrid1"), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Text().contains("ранг матрицы: 3"); }, 5000));
    QVERIFY(panel().Text().contains("R2 ← R2 − R1"));
    click(panel().findChild<QPushButton*>("CopyLatex"));
    QVERIFY2(
        QApplication::clipboard()->text().contains("\\left(\\begin{array}{rrr}\n2 & 1 & 0 \\\\"),
        qPrintable(QApplication::clipboard()->text()));
    QVERIFY(!QApplication::clipboard()->text().contains("\\documentclass"));
    click(panel().findChild<QPushButton*>("CopyLatexDocument"));
    QVERIFY(QApplication::clipboard()->text().startsWith("% Ход решения"));
    QVERIFY(QApplication::clipboard()->text().contains("\\title{Ход решения: Ранг матрицы}"));
    sizeTo(21, 21);  // past what the window once derived
    QTest::keyClick(grid("StringGrid1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor(
        [this] { return panel().Text().contains("Приведённый ступенчатый вид получен"); }, 5000));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }

  // A number longer than a line is shown by its ends (laying out fractions of hundreds of
  // digits froze the window); the LaTeX copy keeps every digit.
  void longNumbersAreShownByTheirEnds() {
    const QString long_number = "1234567890123456789012345678901234567890123456789";
    setData({{long_number, "1"}, {"1", "1"}});
    QTest::keyClick(form.get(), Qt::Key_F3);
    QTest::keyClick(grid("StringGrid1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(QTest::qWaitFor([this] { return panel().Text().contains("…"); }, 5000),
             qPrintable(panel().Text()));
    QVERIFY2(!panel().Text().contains(long_number), qPrintable(panel().Text()));
    QVERIFY(panel().Text().contains("12345678…23456789"));
    QVERIFY(panel().Text().contains("Длинные числа показаны началом и концом"));
    QVERIFY(panel().Latex().contains(long_number));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }

  // A row reduction larger than 4 x 4 is built on a thread of its own (fractions of hundreds of
  // digits took seconds): the window shows that it is being built, "Остановить" stops it, and a
  // cell chosen meanwhile is built anew.
  void aLargeReductionIsBuiltOffTheWindowsThread() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    std::mt19937 random(3);
    QList<QStringList> rows;
    for (int r = 0; r < 20; ++r) {
      rows.append(QStringList());
      for (int c = 0; c < 20; ++c) {
        QString text = "0.";
        for (int k = 0; k < 120; ++k) text += QChar('0' + static_cast<int>(random() % 10));
        rows.back().append(text);
      }
    }
    setData(rows);
    // On a loaded machine the inverse may take long enough for its progress dialog: it runs on.
    watchdog.Allow(BackgroundWork::kDialogName);
    QTest::keyClick(grid("StringGrid1"), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return status() == "Обратная матрица порядка 20"; }, 60000));
    watchdog.Allow({});
    QVERIFY(panel().Building());
    QCOMPARE(panel().Text(), "Ход решения строится…");
    auto* stop = panel().findChild<QPushButton*>("StopDerivation");
    QVERIFY(stop->isVisible());
    QVERIFY(panel().findChild<QProgressBar*>("DerivationProgress")->isVisible());
    click(stop);
    QVERIFY(!panel().Building());
    QVERIFY(!stop->isVisible());
    QCOMPARE(panel().Text(), "Построение хода решения остановлено.");
    panel().ChooseCell(1, 1);
    QVERIFY(panel().Building());
    QVERIFY(QTest::qWaitFor([this] { return !panel().Building(); }, 60000));
    QVERIFY2(panel().Text().contains("R2 ← R2"), qPrintable(panel().Text().left(300)));
    QVERIFY(panel().Text().contains("В ячейке (2, 2): "));
    QVERIFY(panel().Latex().contains("\\begin{array}"));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }

  // Clicked into, "Ход решения" still answers the calculator's keys: undo, F3 and Esc close it,
  // the exact view.
  void theCalculatorsKeysWorkInIt() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    typeInto(0, 0, "5");
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("5"));
    QApplication::setActiveWindow(&panel());
    QWidget* text = panel().findChild<QTextBrowser*>();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string());
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("5"));
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(form->ShowsExactView());
    QTest::keyClick(text, Qt::Key_F3);
    QVERIFY(!panel().isVisible());
    QTest::keyClick(form.get(), Qt::Key_F3);
    QApplication::setActiveWindow(&panel());
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!panel().isVisible());
  }

  void itFollowsTheChosenResultCell() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    setData({{"2", "1", "0.5"}, {"1", "3", "1"}, {"0", "-1", "4"}});
    click(button("Button11"));
    // The current cell, and a heading cell pressed (the grid's first row).
    QTableView* results = grid("StringGrid2");
    results->setCurrentIndex(results->model()->index(0, 2));
    QVERIFY2(panel().Text().contains("Вычёркиваем строку 2 и столбец 3"),
             qPrintable(panel().Text()));
    QVERIFY(panel().Text().contains("A23 = (−1)^(2+3)·M23 = −(-2) = 2"));
    QVERIFY(panel().Text().endsWith("В ячейке (2, 3): 2, точно 2"));
    QHeaderView* heading = results->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(1) + 5, 5));
    QVERIFY2(panel().Text().contains("A12 = (−1)^(1+2)·M12"), qPrintable(panel().Text()));
    click(panel().findChild<QPushButton*>("CopyLatex"));
    QVERIFY2(QApplication::clipboard()->text().contains("$A_{12}=(-1)^{(1+2)} \\cdot M_{12}"),
             qPrintable(QApplication::clipboard()->text()));
    // A product waits for its second factor, then shows the chosen cell's row by column.
    click(button("Button5"));
    QVERIFY(panel().Text().startsWith("Ожидается второй операнд"));
    setData({{"1"}, {"0"}, {"2"}});
    click(button("Button5"));
    results->setCurrentIndex(results->model()->index(0, 0));  // grid row 1
    QVERIFY2(panel().Text().contains("1·1 = 1\n3·0 = 0\n1·2 = 2\nСумма: 1 + 0 + 2 = 3"),
             qPrintable(panel().Text()));
    // A transpose of texts, each its own exact value.
    setData({{"1", "2"}, {"3", "4"}});
    click(button("Button10"));
    results->setCurrentIndex(results->model()->index(0, 0));
    QVERIFY2(panel().Text().startsWith("Транспонирование, элемент (2, 1)\nc21 = a12 = 2"),
             qPrintable(panel().Text()));
    // An undo takes the transpose back: the result grid is as the resize before it left it.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(panel().Text(), "Таблица результата пуста.");
  }

  void aCommandThatStoppedSaysSoInOneLine() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    sizeTo(5, 5);
    click(button("Button2"));  // refused: order above 4, and why in one line
    QCOMPARE(panel().Text(), "Команда остановилась: " + status() +
                                 "\nКнопки считают матрицы порядка от 2 до 4, а здесь порядок 5; "
                                 "определитель и обратную матрицу любого порядка дают Ctrl+D и "
                                 "Ctrl+I.");
    setData({{"1", "x"}, {"3", "4"}});
    click(button("Button4"));  // stopped by a text that is not a number
    QCOMPARE(errors.size(), 1);
    QCOMPARE(panel().Text(), "Команда остановилась: 'x' is not a valid floating point value");
    // A cell chosen afterwards shows what that cell holds.
    grid("StringGrid2")->setCurrentIndex(grid("StringGrid2")->model()->index(0, 1));
    QVERIFY(!panel().Text().startsWith("Команда остановилась"));
  }

  // A refusal is derived to its decisive step: the row 0 = 1 of an inconsistent system, the
  // zero determinant of the button's inverse, the zero row of an inverse of any order.
  void aRefusalShowsItsDecisiveStep() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    setData({{"1", "1", "1"}, {"2", "2", "-3"}});
    QTest::keyClick(grid("StringGrid1"), Qt::Key_L, Qt::ControlModifier);
    QVERIFY2(QTest::qWaitFor([this] { return panel().Text().contains("0 = 1"); }, 5000),
             qPrintable(panel().Text() + " / " + status()));
    QVERIFY2(panel().Text().startsWith("Решение системы\n" + status() + "\n"),
             qPrintable(panel().Text()));
    QVERIFY2(panel().Text().contains("Строка 2: 0 = 1, система несовместна: решений нет\n"
                                     "Она получена из уравнения 2 исходной системы"),
             qPrintable(panel().Text()));
    QVERIFY(panel().Text().contains("│"));  // the augmented matrix's bar
    setData({{"1", "2"}, {"2", "4"}});
    click(button("Button3"));
    QVERIFY2(panel().Text().contains("det A = 0\nопределитель равен 0: обратной матрицы нет"),
             qPrintable(panel().Text()));
    setData({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    QTest::keyClick(grid("StringGrid1"), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor(
        [this] { return panel().Text().contains("определитель равен 0: обратной матрицы нет"); },
        5000));
    QVERIFY(panel().Text().contains("Строка 3: в левой половине одни нули"));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }

  // A determinant of order 2 to 4 is derived along its first row or, switched, by elimination;
  // other derivations have no switch.
  void aSmallDeterminantSwitchesItsMethod() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    setData({{"0", "2", "1"}, {"2", "-1", "0"}, {"4", "-2", "3"}});
    click(button("Button2"));
    auto* elimination = panel().findChild<QRadioButton*>("MethodElimination");
    QVERIFY(elimination->isVisible());
    QVERIFY(panel().Text().contains("Разложение по первой строке"));
    click(elimination);
    QVERIFY2(panel().Text().contains("Треугольный вид:"), qPrintable(panel().Text()));
    QVERIFY(panel().Text().contains("det A = (−1)^1 · 2 · 2 · 3 = -12"));
    QTest::keyClick(grid("StringGrid1"), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Text().contains("Треугольный вид:"); }, 5000));
    click(panel().findChild<QRadioButton*>("MethodExpansion"));
    QVERIFY(panel().Text().contains("Разложение по первой строке"));
    QTest::keyClick(grid("StringGrid1"), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Text().contains("ранг матрицы"); }, 5000));
    QVERIFY(!elimination->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F3);
  }

  // A screen reader reads the matrices row by row, cell by cell: no table marks in the text.
  void aScreenReaderReadsTheMatricesRowByRow() {
    QTest::keyClick(form.get(), Qt::Key_F3);
    setData({{"2", "1"}, {"4", "3"}});
    QTest::keyClick(grid("StringGrid1"), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Text().contains("правая половина"); }, 5000));
    QAccessibleInterface* text =
        QAccessible::queryAccessibleInterface(panel().findChild<QTextBrowser*>());
    QVERIFY(text != nullptr && text->textInterface() != nullptr);
    const QString read = text->textInterface()->text(0, text->textInterface()->characterCount());
    QVERIFY(!read.contains(QChar(0xFDD0)) && !read.contains(QChar(0xFDD1)));
    QVERIFY2(read.contains("[A | E] =\n2  1  │  1  0\n4  3  │  0  1\n"), qPrintable(read));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }

  // Saved as PDF (no TeX needed), a LaTeX document and HTML; nothing saved while nothing is
  // built.
  void itSavesAsPdfLatexAndHtml() {
    QTemporaryDir dir;
    QString error;
    QVERIFY(!panel().Save(dir.filePath("none.pdf"), error));
    QTest::keyClick(form.get(), Qt::Key_F3);
    setData({{"1", "2", "-8"}, {"0", "1", "4"}});
    QTest::keyClick(grid("StringGrid1"), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Ready(); }, 5000));
    for (const char* name : {"d.pdf", "d.tex", "d.html"}) {
      QVERIFY2(panel().Save(dir.filePath(name), error), qPrintable(error));
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      const QByteArray start = QByteArray(name) == "d.pdf"   ? "%PDF"
                               : QByteArray(name) == "d.tex" ? "% Ход решения"
                                                             : "<!DOCTYPE html>";
      QVERIFY2(bytes.startsWith(start), name);
    }
    QFile html(dir.filePath("d.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(html.readAll()).contains("x1 = -16"));
    QVERIFY(!panel().Save(dir.filePath("missing/d.tex"), error));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }
};

QTEST_MAIN(DerivationPanelTest)
#include "derivation_panel_test.moc"
