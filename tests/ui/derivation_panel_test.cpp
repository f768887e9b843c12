// "Ход решения": F3 shows and hides it beside the window, it follows the commands it explains,
// it is built only while shown, and it copies as LaTeX.
#include "ui/derivation_panel.h"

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
    QVERIFY(panel().Text().contains("Выполните команду"));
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
    click(button("Button10"));  // a command it does not explain yet says so
    QVERIFY(panel().Text().contains("пока не показывается"));
    sizeTo(21, 21);  // past the largest order it derives on the window's thread
    QTest::keyClick(grid("StringGrid1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(QTest::qWaitFor([this] { return panel().Text().contains("до 20 x 20"); }, 5000));
    QTest::keyClick(form.get(), Qt::Key_F3);
  }
};

QTEST_MAIN(DerivationPanelTest)
#include "derivation_panel_test.moc"
