// Exact values in the window: the tooltip beside each result, Ctrl+Shift+C copying them,
// Ctrl+Shift+F showing them in place and back, with the texts and commands unchanged.
#include "form_fixture.h"

class ExactValuesTest : public FormFixture {
  Q_OBJECT

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void tooltipCopyAndDisplayOfTheInverse() {
    // The help and the controls' hints, to be found unchanged at the end.
    const QString help = control<QPlainTextEdit>("Memo2")->toPlainText();
    auto hints_now = [this] {
      QStringList hints;
      for (QWidget* widget : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!widget->objectName().isEmpty()) hints << widget->objectName() + widget->toolTip();
      return hints;
    };
    const QStringList hints = hints_now();
    setData({{"2", "0", "0"}, {"0", "7", "0"}, {"0", "0", "1"}});
    click(button("Button3"));
    CheckMirror();
    // Row 0 of the result is the heading row; model row 0 is the matrix's row 1.
    // A text the cell cuts comes whole, with the exact value below it.
    QCOMPARE(tooltipAt("StringGrid2", 0, 1), QString("0.142857142857143\n= 1/7"));
    QCOMPARE(headingTooltip(0), QString("= 1/2"));
    QCOMPARE(tooltipAt("StringGrid2", 0, 0), QString("= 0"));
    QCOMPARE(tooltipAt("StringGrid1", 0, 1), QString());  // a typed text adds nothing
    QCOMPARE(copyAll("StringGrid2", Qt::ControlModifier | Qt::ShiftModifier),
             QString("1/2\t0\t0\n0\t1/7\t0\n0\t0\t1\n"));
    QCOMPARE(copyAll("StringGrid2", Qt::ControlModifier),
             QString("0.5\t0\t0\n0\t0.142857142857143\t0\n0\t0\t1\n"));

    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(cell("StringGrid2", 0, 1), QString("1/7"));
    QCOMPARE(grid("StringGrid2")->model()->headerData(0, Qt::Horizontal).toString(),
             QString("1/2"));
    QCOMPARE(tooltipAt("StringGrid2", 0, 1), QString("0.142857142857143"));
    QCOMPARE(ws().StringGrid2.Cells(1, 1), "0.142857142857143");
    // Commands read the texts: the transfer moves them, with their exact values.
    click(button("Button12"));
    QCOMPARE(ws().StringGrid1.Cells(1, 1), "0.142857142857143");
    QCOMPARE(tooltipAt("StringGrid1", 1, 1), QString("0.142857142857143\n= 1/7"));
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    CheckMirror();
    QCOMPARE(status(), QString(""));
    QCOMPARE(errors, QStringList());
    QCOMPARE(control<QPlainTextEdit>("Memo2")->toPlainText(), help);
    QCOMPARE(hints_now(), hints);
  }

  // Ctrl+Shift+F repaints the result grid and its heading row as fractions, and back.
  void theExactViewRepaintsTheGrid() {
    setData({{"2", "0"}, {"0", "3"}});
    click(button("Button3"));
    CheckMirror();
    for (const char* shown : {"1/3", "0.333333333333333"}) {
      QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
      CheckMirror();
      QCOMPARE(cell("StringGrid2", 0, 1), QString(shown));
    }
  }

  void undoBringsTheExactValueBack() {
    setData({{"3", "0"}, {"0", "1"}});
    click(button("Button3"));
    click(button("Button12"));
    QCOMPARE(tooltipAt("StringGrid1", 0, 0), QString("0.333333333333333\n= 1/3"));
    QCOMPARE(tooltipAt("StringGrid1", 0, 1), QString("= 0"));
    typeInto(0, 0, "5");
    QCOMPARE(tooltipAt("StringGrid1", 0, 0), QString());
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ws().StringGrid1.Cells(0, 0), "0.333333333333333");
    QCOMPARE(tooltipAt("StringGrid1", 0, 0), QString("0.333333333333333\n= 1/3"));
    CheckMirror();
  }

  void aValueTooLargeSaysSo() {
    setData({{"1E-4999"}});
    click(button("Button5"));
    ws().StringGrid1.SetCells(0, 0, "1E-4999");
    click(button("Button5"));  // 10^-9998: still kept
    click(button("Button12"));
    click(button("Button9"));
    ws().StringGrid1.SetCells(0, 0, "0.01");
    form->Refresh();
    click(button("Button9"));
    QCOMPARE(ws().StringGrid2.Cells(0, 0), "0");
    // One row: the result grid has lost its heading row.
    QCOMPARE(tooltipAt("StringGrid2", 0, 0), QString("точное значение слишком велико"));
    QCOMPARE(copyAll("StringGrid2", Qt::ControlModifier | Qt::ShiftModifier), QString("0\n"));
  }
};

QTEST_MAIN(ExactValuesTest)
#include "exact_values_test.moc"
