#pragma once

// One fixture for the window tests: the offscreen platform unless the environment names
// another, a fresh window per test with its error box replaced by a recorder, a watchdog for
// any modal box, and a check that the views show exactly what the workspace holds.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "exact/exact_source.h"
#include "linearium.h"
#include "modal_watchdog.h"
#include "ui/Unit1.h"
#include "ui/background_work.h"
#include "ui/cell_delegate.h"
#include "ui/elision.h"
#include "ui/grid_model.h"
#include "ui/size_editor.h"

// Static initialisation runs before main makes the application, which reads the platform.
// Repaints are requested without the platform's idle delay, so that processing the pending
// events paints whatever the window has marked as changed.
inline const bool kOffscreenUnlessTold = [] {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return true;
}();

// The window's own cell delegate, recording the text of every cell it paints, as it was when
// painted.
class PaintRecorder : public CellDelegate {
 public:
  using CellDelegate::CellDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painted[{index.row(), index.column()}] = index.data().toString();
    CellDelegate::paint(painter, option, index);
  }
  mutable std::map<std::pair<int, int>, QString> painted;
};

// The same for the result grid's heading row: the text of each section a paint covers, as it
// was when painted.
class HeadingPaintRecorder : public QObject {
 public:
  explicit HeadingPaintRecorder(QHeaderView* heading) : QObject(heading), heading_(heading) {
    heading->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const QRect area = static_cast<QPaintEvent*>(event)->rect();
    for (int section = 0; section < heading_->count(); ++section) {
      const int left = heading_->sectionViewportPosition(section);
      if (left < area.right() && left + heading_->sectionSize(section) > area.left())
        painted[section] = heading_->model()->headerData(section, Qt::Horizontal).toString();
    }
    return false;
  }
  std::map<int, QString> painted;

 private:
  QHeaderView* heading_;
};

// A grid's texts over its extent, a line per row, its cells joined by spaces.
inline QStringList GridRows(const linearium::CellGrid& grid) {
  QStringList rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c)
      cells << QString::fromStdString(std::string(grid.Cells(c, r)));
    rows << cells.join(' ');
  }
  return rows;
}

// Answers the progress dialog of long work (BackgroundWork) while it is up: answer is called
// with it every 20 ms from the window's event loop, until Stop.
class ProgressDialogAnswer {
 public:
  explicit ProgressDialogAnswer(std::function<void(QProgressDialog&)> answer) {
    QObject::connect(&timer_, &QTimer::timeout, [answer = std::move(answer)] {
      auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
      if (dialog != nullptr && dialog->objectName() == BackgroundWork::kDialogName) answer(*dialog);
    });
    timer_.start(20);
  }
  void Stop() { timer_.stop(); }

 private:
  QTimer timer_;
};

class FormFixture : public QObject {
 protected:
  ModalWatchdog watchdog;
  std::unique_ptr<TForm1> form;
  QStringList errors;           // "title|text" of every error box
  QStringList status_at_error;  // what the status line showed as each box opened
  int beeps = 0;
  HeadingPaintRecorder* heading = nullptr;  // owned by the heading row

  // A fresh window, shown, with every error box recorded instead of shown.
  void OpenForm(char separator = '.') {
    linearium::SetDecimalSeparator(separator);
    form = std::make_unique<TForm1>();
    errors.clear();
    status_at_error.clear();
    beeps = 0;
    form->setErrorPresenter([this](const QString& title, const QString& text) {
      // A real box runs its own event loop: the window paints before the user reads it.
      QCoreApplication::processEvents();
      status_at_error << status();
      errors << title + "|" + text;
    });
    form->workspace().beep = [this] { ++beeps; };
    for (const char* name : {"StringGrid1", "StringGrid2"}) {
      auto* recorder = new PaintRecorder(grid(name));
      recorder->block_paste = static_cast<CellDelegate*>(grid(name)->itemDelegate())->block_paste;
      grid(name)->setItemDelegate(recorder);
    }
    heading = new HeadingPaintRecorder(grid("StringGrid2")->horizontalHeader());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QApplication::setActiveWindow(form.get());
  }
  void CloseForm() {
    form.reset();
    watchdog.Check();
  }

  linearium::Workspace& ws() { return form->workspace(); }
  template <typename T>
  T* control(const QString& name) {
    T* found = form->findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
  }
  QPushButton* button(const QString& name) { return control<QPushButton>(name); }
  QTableView* grid(const QString& name) { return control<QTableView>(name); }
  SizeEditorWidget* editor(const QString& name) { return control<SizeEditorWidget>(name); }
  QString status() { return control<QPlainTextEdit>("Memo1")->toPlainText(); }
  QString cell(const char* name, int row, int column) {
    return grid(name)->model()->index(row, column).data().toString();
  }
  QWidget* focused() { return QApplication::focusWidget(); }

  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // A right-click: the platform turns it into a context menu request on the widget.
  void rightClick(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &request);
  }
  // Sets the editors in one step each (typing "10" would pass through "1", which takes the
  // result grid's heading row away for good).
  void sizeTo(int rows, int cols) {
    ws().SpinEdit1.SetText(std::to_string(rows));
    ws().SpinEdit2.SetText(std::to_string(cols));
    form->Refresh();
  }
  // The data matrix, row by row, with the editors set to its shape; no step of its own.
  void setData(const QList<QStringList>& rows) {
    sizeTo(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c)
        ws().StringGrid1.SetCells(c, r, rows[r][c].toStdString());
    form->Refresh();
  }
  // The tooltip over a cell of a view, or over a section of the result grid's heading row.
  // A tooltip that is hidden goes after a delay; the next one is asked for after that.
  void hideTooltip() {
    QToolTip::hideText();
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
  }
  QString tooltipAt(const char* name, int row, int column) {
    QTableView* view = grid(name);
    hideTooltip();
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QString headingTooltip(int column) {
    QHeaderView* heading = grid("StringGrid2")->horizontalHeader();
    hideTooltip();
    const QPoint at(heading->sectionViewportPosition(column) + 10, heading->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, heading->viewport()->mapToGlobal(at));
    QApplication::sendEvent(heading->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QString copyAll(const char* name, Qt::KeyboardModifiers copy) {
    QTableView* view = grid(name);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, copy);
    return QApplication::clipboard()->text();
  }

  // Types a text into a data cell the way a user does: go to it, type, press Enter.
  void typeInto(int row, int column, const QString& text) {
    QTableView* view = grid("StringGrid1");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClicks(view, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits the edit from its event queue
  }
  void typeEditor(const char* name, const QString& text) {
    SizeEditorWidget* spin = editor(name);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, text);
  }

  // What a view must be given to draw of a cell's text, worked out here on the whole text:
  // the text, or its first and last elision::kEnds characters around "…". In the exact view,
  // the cell's exact value where it has one.
  static QString ExpectedShown(const linearium::CellGrid& grid, int c, int r, bool exact_view) {
    const std::string_view text = grid.Cells(c, r);
    if (exact_view && !text.empty()) {
      const linearium::Exact exact = linearium::CellExact(grid, c, r);
      if (exact.Known()) return ExpectedShown(linearium::ExactText(exact.value));
    }
    return ExpectedShown(text);
  }
  static QString ExpectedShown(std::string_view cell) {
    const QString text = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    const qsizetype ends = elision::kEnds;
    if (text.size() <= 2 * ends + 1) return text;
    return text.left(ends) + QString::fromUtf8("…") + text.right(ends);
  }

  // The window shows exactly the workspace: each grid view's own header counts, the text of
  // every visible cell as the view last painted it (after the pending repaints), the heading
  // row, the status line, the help panel and the editors.
  void CheckMirror() {
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    const linearium::Workspace& state = form->workspace();
    struct Shown {
      const char* name;
      const linearium::CellGrid& grid;
    };
    for (const Shown& shown :
         {Shown{"StringGrid1", state.StringGrid1}, Shown{"StringGrid2", state.StringGrid2}}) {
      QTableView* view = grid(shown.name);
      const int fixed = shown.grid.FixedRows();
      QCOMPARE(view->horizontalHeader()->count(), shown.grid.ColCount());
      QCOMPARE(view->verticalHeader()->count(), shown.grid.RowCount() - fixed);
      QCOMPARE(view->horizontalHeader()->isVisible(), fixed > 0);
      if (!view->isVisible() || view->viewport()->visibleRegion().isEmpty()) continue;
      const auto* recorder = static_cast<const PaintRecorder*>(view->itemDelegate());
      const bool exact_view = static_cast<CellGridModel*>(view->model())->ShowsExact();
      const int last_row = view->rowAt(view->viewport()->height() - 1);
      const int last_col = view->columnAt(view->viewport()->width() - 1);
      for (int r = view->rowAt(0); r >= 0 && r <= (last_row < 0 ? r : last_row); ++r) {
        if (r >= view->verticalHeader()->count()) break;
        for (int c = view->columnAt(0); c >= 0 && c <= (last_col < 0 ? c : last_col); ++c) {
          if (c >= view->horizontalHeader()->count()) break;
          if (!view->viewport()->visibleRegion().intersects(
                  view->visualRect(view->model()->index(r, c))))
            continue;  // under the help panel
          const auto painted = recorder->painted.find({r, c});
          const QString expected = ExpectedShown(shown.grid, c, r + fixed, exact_view);
          QVERIFY2(painted != recorder->painted.end(),
                   qPrintable(QString("%1 never painted %2,%3").arg(shown.name).arg(r).arg(c)));
          QVERIFY2(painted->second == expected,
                   qPrintable(QString("%1 cell %2,%3 painted '%4', holds '%5'")
                                  .arg(shown.name)
                                  .arg(r)
                                  .arg(c)
                                  .arg(painted->second,
                                       ExpectedShown(shown.grid, c, r + fixed, exact_view))));
        }
      }
    }
    CheckHeadingPainted();
    QCOMPARE(status().toStdString(), state.Memo1.text);
    QCOMPARE(control<QPlainTextEdit>("Memo2")->isVisible(), state.Memo2.visible);
    QCOMPARE(editor("SpinEdit1")->text().toStdString(), state.SpinEdit1.Text());
    QCOMPARE(editor("SpinEdit2")->text().toStdString(), state.SpinEdit2.Text());
  }

  // Each heading-row section in view was last painted with the text of row 0 above it.
  void CheckHeadingPainted() {
    QHeaderView* row = grid("StringGrid2")->horizontalHeader();
    const linearium::CellGrid& shown = form->workspace().StringGrid2;
    if (!row->isVisible() || row->viewport()->visibleRegion().isEmpty()) return;
    for (int c = 0; c < row->count(); ++c) {
      const int left = row->sectionViewportPosition(c);
      if (left >= row->viewport()->width() || left + row->sectionSize(c) <= 0) continue;
      if (!row->viewport()->visibleRegion().intersects(
              QRect(left, 0, row->sectionSize(c), row->height())))
        continue;  // under the help panel
      const auto painted = heading->painted.find(c);
      QVERIFY2(painted != heading->painted.end(),
               qPrintable(QString("heading section %1 never painted").arg(c)));
      const bool exact_view = static_cast<CellGridModel*>(row->model())->ShowsExact();
      QCOMPARE(painted->second, ExpectedShown(shown, c, 0, exact_view));
    }
  }
};
