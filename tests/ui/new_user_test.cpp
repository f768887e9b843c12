// What a new user meets first: typed and pasted fractions, a paste that grows the data grid,
// the exact view made visible and copied as shown, tooltips of the heading row and of long
// texts, and wider or narrower cells.
#include <QHeaderView>
#include <QScrollBar>

#include "form_fixture.h"
#include "ui/heading_row.h"
#include "ui/layout.h"

class NewUserTest : public FormFixture {
  Q_OBJECT

  void paste(QTableView* view, int row, int column, const QString& text) {
    QApplication::clipboard()->setText(text);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  }
  // The colour the heading row paints its first section with, in from its edges.
  QColor headingColour() {
    QHeaderView* heading = grid("StringGrid2")->horizontalHeader();
    const QImage image = heading->grab().toImage();
    return image.pixelColor(heading->sectionViewportPosition(1) + 3, 3);
  }

 private slots:
  void init() { OpenForm(','); }
  void cleanup() { CloseForm(); }

  void typedAndPastedFractionsAreNumbers() {
    typeInto(0, 0, "1/3");
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("0,333333333333333"));
    QCOMPARE(linearium::CellExact(ws().StringGrid1, 0, 0).value, mpq_class(1, 3));
    typeInto(0, 1, "0.5");
    QCOMPARE(ws().StringGrid1.Cells(1, 0), std::string("0,5"));
    typeInto(0, 2, "abc/3");
    QCOMPARE(ws().StringGrid1.Cells(2, 0), std::string("abc/3"));
    // Each edit one step: undo gives back the cell as it was, exact value and all.
    form->runner().Undo();
    form->runner().Undo();
    QCOMPARE(ws().StringGrid1.Cells(1, 0), std::string(""));
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string("0,333333333333333"));
    paste(grid("StringGrid1"), 1, 0, "2/3\t1.25");
    QCOMPARE(ws().StringGrid1.Cells(0, 1), std::string("0,666666666666667"));
    QCOMPARE(ws().StringGrid1.Cells(1, 1), std::string("1,25"));
    // A command reads the fractions exactly: the sum with a blank second operand gives them.
    click(button("Button6"));
    click(button("Button6"));
    QCOMPARE(linearium::CellExact(ws().StringGrid2, 0, 0).value, mpq_class(1, 3));
    QCOMPARE(linearium::CellExact(ws().StringGrid2, 0, 1).value, mpq_class(2, 3));
  }

  void aPasteAtTheFirstCellGrowsTheGrid() {
    paste(grid("StringGrid1"), 0, 0, "1\t2\t3\t4\t5\n6\t7\t8\t9\t10\n");
    QCOMPARE(ws().SpinEdit1.Text(), std::string("2"));
    QCOMPARE(ws().SpinEdit2.Text(), std::string("5"));
    QCOMPARE(editor("SpinEdit2")->text(), QString("5"));
    QCOMPARE(grid("StringGrid1")->model()->columnCount(), 5);
    QCOMPARE(cell("StringGrid1", 1, 4), QString("10"));
    form->runner().Undo();  // one step: the shape and the texts come back together
    QCOMPARE(ws().SpinEdit2.Text(), std::string("3"));
    QCOMPARE(ws().StringGrid1.Cells(0, 0), std::string(""));
    paste(grid("StringGrid1"), 1, 1, "1\t2\t3\t4\t5\n");  // elsewhere: clipped
    QCOMPARE(ws().SpinEdit2.Text(), std::string("3"));
  }

  // A smaller block at the first cell replaces the matrix (Ctrl+R then counts its rows only);
  // a paste elsewhere says where it landed; a LaTeX matrix pastes as its matrix.
  void aBlockAtTheFirstCellIsTheMatrixAndEveryPasteSaysWhere() {
    sizeTo(5, 5);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) ws().StringGrid1.SetCells(c, r, r == c ? "1" : "0");
    form->Refresh();
    paste(grid("StringGrid1"), 0, 0,
          "1\t0\t0\t0\t0\n0\t1\t0\t0\t0\n0\t0\t1\t0\t0\n0\t0\t0\t0\t0\n");
    QCOMPARE(status(), QString("Вставлено 4 × 5: строки 1–4, столбцы 1–5"));
    QCOMPARE(grid("StringGrid1")->model()->rowCount(), 4);
    QTest::keyClick(grid("StringGrid1"), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return status() == "Ранг матрицы: 3"; }, 5000));
    paste(grid("StringGrid1"), 1, 2, "7\t8\t9\t9\n");
    QCOMPARE(status(),
             QString("Вставлено 1 × 3: строка 2, столбцы 3–5 (не поместилось: 1 столбец)"));
    QApplication::clipboard()->setText(
        "\\begin{pmatrix} 1 & \\frac{1}{2} \\\\ 3 & 4 \\end{pmatrix}");
    form->PasteAsMatrix();
    QCOMPARE(ws().SpinEdit1.Text(), std::string("2"));
    QCOMPARE(cell("StringGrid1", 0, 1), QString("0,5"));
  }

  // A result whose data changed since shows it: the heading row hatched, the grid's description
  // saying so, until a command writes again; undo brings the mark back with the state.
  void aResultForEarlierDataLooksSo() {
    setData({{"2", "1"}, {"1", "3"}});
    click(button("Button2"));
    auto* heading = static_cast<HeadingRow*>(grid("StringGrid2")->horizontalHeader());
    const QImage current = heading->grab().toImage();
    QVERIFY(!heading->Stale());
    typeInto(0, 0, "7");
    QVERIFY(heading->Stale());
    QVERIFY(grid("StringGrid2")->accessibleDescription().contains(HeadingRow::kStaleText));
    QVERIFY(heading->grab().toImage() != current);  // drawn hatched
    click(button("Button2"));
    QVERIFY(!heading->Stale());
    QVERIFY(!grid("StringGrid2")->accessibleDescription().contains(HeadingRow::kStaleText));
    form->runner().Undo();
    QVERIFY(heading->Stale());
    QVERIFY(grid("StringGrid2")->accessibleDescription().contains(HeadingRow::kStaleText));
    QCOMPARE(ws().StringGrid2.Cells(0, 0), std::string("5"));
  }

  // Typing straight into a cell begins an entry the arrows commit, moving on ("-2 →3 →-2" is
  // three cells); after F2 the arrows move the caret; Enter moves down, Shift+Enter up.
  void typingThenArrowsFillsNeighbouringCells() {
    QTableView* data = grid("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(0, 0));
    // Key by key to whatever has the focus, as a keyboard sends them.
    for (const char* text : {"-2", "3", "-2"}) {
      for (const char key : std::string(text)) QTest::keyClick(QApplication::focusWidget(), key);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    }
    QCOMPARE(GridRows(ws().StringGrid1).first(), QString("-2 3 -2"));
    data->setCurrentIndex(data->model()->index(1, 0));
    QTest::keyClick(data, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), "45");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(ws().StringGrid1.Cells(0, 1), std::string("415"));
    QCOMPARE(data->currentIndex(), data->model()->index(2, 0));
    QTest::keyClick(QApplication::focusWidget(), '7');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(ws().StringGrid1.Cells(0, 2), std::string("7"));
    QCOMPARE(data->currentIndex(), data->model()->index(1, 0));
  }

  // While exact values are shown the heading row is tinted and the grid says so to a screen
  // reader; a plain copy takes what is shown; after Ctrl+A the heading row is drawn selected.
  void theExactViewIsVisibleAndCopiedAsShown() {
    setData({{"2", "0"}, {"0", "3"}});
    click(button("Button3"));
    const QColor plain = headingColour();
    const QString description = grid("StringGrid2")->accessibleDescription();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(headingColour(), HeadingRow::kExactTint);
    QVERIFY(grid("StringGrid2")->accessibleDescription().contains("точные значения"));
    QCOMPARE(copyAll("StringGrid2", Qt::ControlModifier), QString("1/2\t0\n0\t1/3\n"));
    QCOMPARE(headingColour(), grid("StringGrid2")->palette().color(QPalette::Highlight));
    grid("StringGrid2")->clearSelection();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(headingColour(), plain);
    QCOMPARE(grid("StringGrid2")->accessibleDescription(), description);
    QCOMPARE(copyAll("StringGrid2", Qt::ControlModifier),
             QString("0,5\t0\n0\t0,333333333333333\n"));
  }

  // The heading row's tooltips are those of the rows below it; a long text's tooltip shows
  // its ends, the exponent kept, in lines a screen holds.
  void tooltipsShowTextExactValueAndEndsInABoundedBox() {
    setData({{"3", "0"}, {"0", "1"}});
    click(button("Button3"));
    QCOMPARE(headingTooltip(0), QString("0,333333333333333\n= 1/3"));
    QCOMPARE(headingTooltip(1), QString("= 0"));  // whole: the exact value alone, as below
    const std::string long_text = "-1," + std::string(100000, '7') + "E-20";
    ws().StringGrid1.SetCells(0, 0, long_text);
    form->Refresh();
    const QString tip = tooltipAt("StringGrid1", 0, 0);
    QVERIFY(tip.startsWith("-1,777"));
    QVERIFY(tip.endsWith("777E-20"));
    QVERIFY(tip.contains(QString::fromUtf8("…")));
    for (const QString& line : tip.split('\n')) QVERIFY(line.size() <= kTipLine);
    QVERIFY(tip.size() < 2 * elision::kEnds + 10);
  }

  void widthKeysStepTheCellsOfAllGrids() {
    auto pitch = [this](const char* name) {
      return grid(name)->horizontalHeader()->sectionSize(0);
    };
    QCOMPARE(pitch("StringGrid1"), layout::kColumnPitch);
    sizeTo(4, 4);
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    for (const char* name : {"StringGrid1", "StringGrid2", "StringGrid3"})
      QCOMPARE(pitch(name), 50);
    QVERIFY(!grid("StringGrid1")->horizontalScrollBar()->isVisible());  // a 4 x 4 fits
    const QString digits = "-0,123456789012345";
    ws().StringGrid1.SetCells(0, 0, digits.toStdString());
    form->Refresh();
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(pitch("StringGrid1"), layout::kColumnPitch);
    QTableView* view = grid("StringGrid1");
    auto fits = [&] {
      const QRect rect = view->visualRect(view->model()->index(0, 0));
      return ShownText(digits, view->fontMetrics(), TextRoom(rect, view).width()) == digits;
    };
    QVERIFY(!fits());
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);  // Ctrl+Plus without Shift
    QVERIFY(fits());
    for (int i = 0; i < 20; ++i) QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(pitch("StringGrid2"), 400);
    for (int i = 0; i < 20; ++i) QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(pitch("StringGrid2"), 40);
    // Rows keep their height, and a larger grid's new columns take the pitch.
    QCOMPARE(view->verticalHeader()->sectionSize(0), layout::kRowPitch);
    sizeTo(4, 9);
    QCOMPARE(view->horizontalHeader()->sectionSize(8), 40);
  }
};

QTEST_MAIN(NewUserTest)
#include "new_user_test.moc"
