// "Ход решения": F3 shows and hides it beside the window, it follows the commands and the
// result cell chosen, it says in one line why there is nothing to show, it is built only while
// shown, and it copies as LaTeX.
#include "ui/derivation_panel.h"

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
    QVERIFY(QApplication::clipboard()->text().contains("\\begin{bmatrix}\n2 & 1 & 0 \\\\"));
    sizeTo(21, 21);  // past the largest order it derives on the window's thread
    QTest::keyClick(grid("StringGrid1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Text().contains("до 20 x 20"); }, 5000));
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
    QTest::keyClick(grid("StringGrid1"), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return status() == "Обратная матрица порядка 20"; }, 20000));
    QVERIFY(panel().Building());
    QCOMPARE(panel().Text(), "Ход решения строится…");
    auto* stop = panel().findChild<QPushButton*>("StopDerivation");
    QVERIFY(stop->isVisible());
    click(stop);
    QVERIFY(!panel().Building());
    QVERIFY(!stop->isVisible());
    QCOMPARE(panel().Text(), "Построение хода решения остановлено.");
    panel().ChooseCell(1, 1);
    QVERIFY(panel().Building());
    QVERIFY(QTest::qWaitFor([this] { return !panel().Building(); }, 60000));
    QVERIFY2(panel().Text().contains("R2 ← R2"), qPrintable(panel().Text().left(300)));
    QVERIFY(panel().Text().contains("В ячейке (2, 2): "));
    QVERIFY(panel().Latex().contains("\\begin{bmatrix}"));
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
    QVERIFY(
        QApplication::clipboard()->text().contains("\\text{A12 = (−1)\\textasciicircum{}(1+2)"));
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
    click(button("Button2"));  // refused: order above 4
    QCOMPARE(panel().Text(), "Команда остановилась: " + status());
    setData({{"1", "x"}, {"3", "4"}});
    click(button("Button4"));  // stopped by a text that is not a number
    QCOMPARE(errors.size(), 1);
    QCOMPARE(panel().Text(), "Команда остановилась: 'x' is not a valid floating point value");
    // A cell chosen afterwards shows what that cell holds.
    grid("StringGrid2")->setCurrentIndex(grid("StringGrid2")->model()->index(0, 1));
    QVERIFY(!panel().Text().startsWith("Команда остановилась"));
  }
};

QTEST_MAIN(DerivationPanelTest)
#include "derivation_panel_test.moc"
