// Random clicks, key presses, pastes and pointer moves on the real window, with every error box
// answered at once. After every event the controls must show exactly the workspace, and
// nothing may crash or hang. LINEARIUM_EVENTS_SEED=<seed> replays one run.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <random>

#include "exact/exact_source.h"
#include "form_fixture.h"
#include "linearium.h"
#include "ui/Unit1.h"
#include "ui/size_editor.h"

// Plays seeded runs of random events against the form, 250 events to a run. step() draws an
// action, carries it out through QTest or a directly sent event, and returns a short description
// of it. The test then compares controls with workspace and, on a failure, prints the seed, event
// number and description. Every choice is drawn from the one generator through pick(), so adding,
// removing or reordering a draw changes what an existing seed replays. Form, workspace and error
// list come from the fixture.
class RandomEventsTest : public FormFixture {
  Q_OBJECT

 private:
  std::mt19937 random;

  // Gives 0 to n - 1. n must not be zero, so the lists and grids it is applied to must have at
  // least one entry, row or column.
  unsigned pick(std::size_t n) { return static_cast<unsigned>(random() % n); }
  QString text() {
    static const QStringList pool = {"1",   "-2.5", "2,5", "abc", "",    " ",  "1E4000",      "-0",
                                     "Х",   "\t",   "0x1", "7",   "1e",  ".",  "99999999999", "0,1",
                                     "0,3", "0,7",  "2,1", "0.1", "0.7", "2.1"};
    // One text in three is a whole number from -100 to 99. The cast comes before the subtraction,
    // because 5 - 100 in unsigned arithmetic would wrap to a huge value.
    return pick(3) == 0 ? QString::number(static_cast<int>(pick(200)) - 100)
                        : pool[pick(pool.size())];
  }
  QString editorText() {
    static const QStringList pool = {"", "0", "-4", "1.5", "abc", "$3", "2", "3", "4", "101"};
    // Unlike text(), this draws from the fixed list alone, so the largest plain number pasted as a
    // grid size is 101.
    return pool[pick(pool.size())];
  }

  // Key presses for a text, non-ASCII letters included, to whatever has the focus.
  static void typeText(QWidget* widget, const QString& typed) {
    for (const QChar c : typed) {
      if (widget == nullptr) return;
      if (c.unicode() < 128) {
        QTest::keyClick(widget, c.toLatin1());
      } else {
        // The letter travels as the event's text, with no key code, since the char form of
        // keyClick is kept for ASCII.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
      }
      // The first key typed on a grid can open a cell editor that takes the focus, so the rest of
      // the text must follow the focus instead of going to the grid.
      widget = QApplication::focusWidget();
    }
  }

  // The keys of undo, redo, copying and the exact view, on either grid.
  QString key() {
    static const struct {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+Shift+C", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Shift+F", Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
    };
    const auto& chosen = keys[pick(std::size(keys))];
    auto* grid = control<QTableView>(pick(2) ? "StringGrid1" : "StringGrid2");
    grid->setFocus();
    QTest::keyClick(grid, chosen.key, chosen.modifiers);
    return chosen.name;
  }

  // Every result's exact value in the result grid's first rows and columns, asked for as a
  // tooltip asks; a new decimal separator, set as the regional settings set it, changes none
  // of them.
  QString separatorChange() {
    const linearium::CellGrid& result = ws().StringGrid2;
    auto values = [&] {
      QStringList shown;
      // At most 10 by 10 cells are read. Cells without an exact result are skipped, so one that
      // gains or loses its result changes the list's length and fails the comparison too.
      for (int c = 0; c < std::min(result.ColCount(), 10); ++c)
        for (int r = 0; r < std::min(result.RowCount(), 10); ++r) {
          if (!linearium::HasResultExact(result, c, r)) continue;
          const linearium::Exact exact = linearium::CellExact(result, c, r);
          shown << (exact.Known() ? QString::fromStdString(linearium::ExactText(exact.value))
                                  : QString("?"));
        }
      return shown;
    };
    const QStringList before = values();
    // Switches to whichever separator is not in use. The environment must change before the event
    // is sent, and sendEvent returns only after the form has handled it, so the second values()
    // reads the new state.
    qputenv("LC_ALL", linearium::DecimalSeparator() == '.' ? "ru_RU.UTF-8" : "C.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &change);
    // QVERIFY contains a bare return, which does not compile in a function returning QString. The
    // direct call only records the failure, and the test loop finds it through
    // currentTestFailed().
    QTest::qVerify(values() == before, "values() == before", "a result's value changed", __FILE__,
                   __LINE__);
    return "separator " + QString(QChar(linearium::DecimalSeparator()));
  }

  QString step() {
    const unsigned roll = pick(100);
    if (roll < 12) return key();
    if (roll < 18) return separatorChange();
    // A second draw shares out the remaining 82 percent. Its limits are cumulative: 65 is past 60
    // but below 72, so it pastes into a size editor. Button clicks get 40 of 100 here, about 33
    // percent of all events.
    const unsigned kind = pick(100);
    if (kind < 40) {
      const QString name = QString("Button%1").arg(1 + pick(14));
      QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
      return "click " + name;
    }
    if (kind < 60) {
      auto* grid = control<QTableView>("StringGrid1");
      const QModelIndex cell =
          grid->model()->index(pick(grid->model()->rowCount()), pick(grid->model()->columnCount()));
      grid->setFocus();
      grid->setCurrentIndex(cell);
      // A cell's own text typed again drops the result's value it came with.
      const QString typed = pick(4) == 0 ? cell.data(Qt::EditRole).toString() : text();
      // An empty text would press no key at all, so "1" is typed in its place. The description
      // keeps the empty text: "type " with nothing after it means a typed 1.
      typeText(grid, typed.isEmpty() ? "1" : typed);
      if (QApplication::focusWidget() != nullptr)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      // Qt's item delegates commit on Return through a queued call, so the cell has its new text
      // only after the event loop has run.
      QCoreApplication::processEvents();
      return "type " + typed;
    }
    if (kind < 72) {
      auto* editor = control<SizeEditorWidget>(pick(2) ? "SpinEdit1" : "SpinEdit2");
      editor->setFocus();
      const QString pasted = editorText();
      QApplication::clipboard()->setText(pasted);
      // Selecting everything first makes the paste replace the old size instead of being inserted
      // into it.
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
      return "paste " + pasted;
    }
    if (kind < 78) {
      auto* editor = control<SizeEditorWidget>(pick(2) ? "SpinEdit1" : "SpinEdit2");
      QTest::keyClick(editor, pick(2) ? Qt::Key_Up : Qt::Key_Down);
      return "step";
    }
    if (kind < 83) {
      // Scrolling widgets such as grids and memos take mouse events on their viewport, not on the
      // outer widget.
      QTest::mouseDClick(control<QTableView>("StringGrid2")->viewport(), Qt::LeftButton);
      return "double-click result";
    }
    if (kind < 88) {
      QTest::mouseClick(control<QPushButton>("BitBtn2"), Qt::LeftButton);
      return "help";
    }
    if (kind < 93) {
      QTest::mouseDClick(control<QPlainTextEdit>("Memo2")->viewport(), Qt::LeftButton);
      return "double-click help";
    }
    if (kind < 97) {
      QWidget* target = pick(2) ? static_cast<QWidget*>(control<QPushButton>("BitBtn1"))
                                : static_cast<QWidget*>(control<QPushButton>("BitBtn2"));
      QTest::mouseMove(target);
      return "hover";
    }
    const QString name = QString("Button%1").arg(1 + pick(14));
    QWidget* target = control<QPushButton>(name);
    // A QTest right click sends only press and release, so the menu request is built by hand, with
    // the same point in widget and in screen coordinates.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2),
                              target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &request);
    return "right-click " + name;
  }

 private slots:
  void randomEventsKeepTheWindowSound() {
    unsigned first = 1, runs = 40;
    if (qEnvironmentVariableIsSet("LINEARIUM_EVENTS_SEED")) {
      first = qEnvironmentVariableIntValue("LINEARIUM_EVENTS_SEED");
      runs = 1;
    }
    int events = 0, answered = 0;
    for (unsigned seed = first; seed < first + runs; ++seed) {
      // Seeding anew for each form makes a run independent of those before it, so one seed can be
      // replayed alone. The seed's parity also fixes the starting separator: odd seeds start with
      // a point, even ones with a comma.
      random.seed(seed);
      OpenForm(seed % 2 ? '.' : ',');
      for (int i = 0; i < 250; ++i) {
        const QString did = step();
        ++events;
        CheckMirror();
        QVERIFY(ws().PendingOperation.size() <= 1);
        // A check that fails inside a called function leaves only that function. The loop
        // therefore asks for the recorded failure, prints how to replay it, and only then stops.
        if (QTest::currentTestFailed())
          qWarning("replay with LINEARIUM_EVENTS_SEED=%u; event %d: %s", seed, i, qPrintable(did));
        QVERIFY(!QTest::currentTestFailed());
      }
      answered += static_cast<int>(errors.size());
      CloseForm();
    }
    // The separator belongs to the process, not to the form, and the random steps may have left it
    // as a comma.
    linearium::SetDecimalSeparator('.');
    qInfo("%d events, %d error boxes answered", events, answered);
  }
};

QTEST_MAIN(RandomEventsTest)
#include "random_events_test.moc"
