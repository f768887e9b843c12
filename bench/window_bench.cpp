// The window on the largest product: from the second click of "Х" on 100 x 100 factors to the
// result grid painted with the product, beside the core handler alone (ratio_to_core: of the
// medians).
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "algebra/algebra.h"
#include "bench_support.h"
#include "commands/clipboard.h"
#include "commands/command_table.h"
#include "derivation/derivation.h"
#include "exact/exact.h"
#include "ui/Unit1.h"
#include "ui/derivation_panel.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

namespace linearium::bench {
namespace {

constexpr int kSize = 100;

void PrepareFactors(Workspace& ws, const std::vector<std::string>& a,
                    const std::vector<std::string>& b) {
  Fill(ws.StringGrid2, kSize, kSize, a);
  Fill(ws.StringGrid1, kSize, kSize, b);
  ws.PendingOperation = "*";
}

// A user takes far longer than this to type the next factor: the window is idle for this long
// before each click (and the core handler before each run, alike).
void WaitLikeAUser() {
  QEventLoop loop;
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each iteration times the core handler on a workspace of its own, then the window's click,
// so that both see the same phases of a machine whose speed drifts.
// With a non-zero argument, the form inside the whole window a user gets (menu bar, undo
// items, "Ход решения" made), as the program runs it; with zero, the bare form.
void BM_WindowProductSecondClick100(benchmark::State& state) {
  const auto a = RandomTexts(kSize * kSize, 1), b = RandomTexts(kSize * kSize, 2);
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<TForm1> bare;
  if (state.range(0) != 0) {
    window = std::make_unique<MainWindow>();
    window->show();
  } else {
    bare = std::make_unique<TForm1>();
    bare->show();
  }
  TForm1& form = window ? window->form() : *bare;
  QCoreApplication::processEvents();
  auto* button = form.findChild<QPushButton*>("Button5");
  auto* result = form.findChild<QTableView*>("StringGrid2");
  Workspace core;
  FormCreate(core);
  std::vector<double> window_times, core_times, paint_times;
  long faults = 0;
  for (auto _ : state) {
    PrepareFactors(core, a, b);
    WaitLikeAUser();
    core_times.push_back(Seconds([&] { Button5Click(core); }));

    PrepareFactors(form.workspace(), a, b);
    form.Refresh();
    WaitLikeAUser();
    const long faults_before = PageFaults();
    double paint = 0;
    const double seconds = Seconds([&] {
      button->click();
      paint = Seconds([&] { result->viewport()->repaint(); });
    });
    paint_times.push_back(paint);
    faults += PageFaults() - faults_before;
    state.SetIterationTime(seconds);
    window_times.push_back(seconds);
  }
  state.counters["core_ms"] = Median(core_times) * 1e3;
  state.counters["paint_ms"] = Median(paint_times) * 1e3;
  state.counters["ratio_to_core"] = Median(window_times) / Median(core_times);
  state.counters["fastest_ratio"] = *std::min_element(window_times.begin(), window_times.end()) /
                                    *std::min_element(core_times.begin(), core_times.end());
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowProductSecondClick100)
    ->ArgName("whole_window")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// A 12 x 4 block of 1,000,000-character texts pasted into the data grid with Ctrl+V and
// painted, then a click of "Т" (refused: not square) with the grid painted again.
void BM_WindowMegabyteTexts(benchmark::State& state) {
  const QString cell(1'000'000, '7');
  QStringList rows;
  for (int r = 0; r < 12; ++r) rows << QStringList(4, cell).join('\t');
  const QString block = rows.join('\n');
  double paste_fastest = 1e9, click_fastest = 1e9;
  for (auto _ : state) {
    TForm1 form;
    form.show();
    Workspace& ws = form.workspace();
    ws.SpinEdit1.SetText("12");
    ws.SpinEdit2.SetText("4");
    form.Refresh();
    QCoreApplication::processEvents();
    auto* data = form.findChild<QTableView*>("StringGrid1");
    data->setFocus();
    data->setCurrentIndex(data->model()->index(0, 0));
    QApplication::clipboard()->setText(block);
    const double paste = Seconds([&] {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
      QApplication::sendEvent(data, &press);
      data->viewport()->repaint();
    });
    const double click = Seconds([&] {
      form.findChild<QPushButton*>("Button10")->click();
      data->viewport()->repaint();
    });
    state.SetIterationTime(paste + click);
    paste_fastest = std::min(paste_fastest, paste);
    click_fastest = std::min(click_fastest, click);
  }
  state.counters["paste_ms"] = paste_fastest * 1e3;
  state.counters["click_after_ms"] = click_fastest * 1e3;
}
BENCHMARK(BM_WindowMegabyteTexts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+A, Ctrl+C on a full 1000 x 1000 data grid of 15-digit texts: the copy (the key to the
// text on the clipboard), beside the core building the same text alone (ratio_to_core: of
// the fastest runs).
void BM_WindowCopyWhole1000(benchmark::State& state) {
  constexpr int kLargest = 1000;
  TForm1 form;
  form.show();
  Workspace& ws = form.workspace();
  ws.SpinEdit1.SetText(std::to_string(kLargest));
  ws.SpinEdit2.SetText(std::to_string(kLargest));
  Fill(ws.StringGrid1, kLargest, kLargest, RandomTexts(kLargest * kLargest, 3));
  form.Refresh();
  QCoreApplication::processEvents();
  auto* data = form.findChild<QTableView*>("StringGrid1");
  data->setFocus();
  QKeyEvent select_all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(data, &select_all);
  double window_fastest = 1e9, core_fastest = 1e9;
  std::size_t bytes = 0;
  for (auto _ : state) {
    core_fastest =
        std::min(core_fastest, Seconds([&] {
                   bytes = CopySelection(ws.StringGrid1, 0, 0, kLargest - 1, kLargest - 1).size();
                 }));
    const double seconds = Seconds([&] {
      QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
      QApplication::sendEvent(data, &copy);
    });
    state.SetIterationTime(seconds);
    window_fastest = std::min(window_fastest, seconds);
  }
  if (QApplication::clipboard()->text().size() != static_cast<qsizetype>(bytes))
    state.SkipWithError("the clipboard does not hold the copy");
  state.counters["core_ms"] = core_fastest * 1e3;
  state.counters["ratio_to_core"] = window_fastest / core_fastest;
}
BENCHMARK(BM_WindowCopyWhole1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The error box for a 4,000,000-character text: made, shown and closed.
void BM_WindowErrorBoxOfAHugeText(benchmark::State& state) {
  const QString message = "'" + QString(4'000'000, '9') + "' is not a valid floating point value.";
  for (auto _ : state) {
    std::unique_ptr<QMessageBox> box(MakeErrorBox(nullptr, "linearium", message));
    box->setWindowModality(Qt::NonModal);
    box->show();
    QCoreApplication::processEvents();
    box->close();
  }
}
BENCHMARK(BM_WindowErrorBoxOfAHugeText)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Ход решения" shown beside a 100 x 100 product: from a result cell chosen to the panel
// painted with that cell's row by column, term by term (each choice a different row and
// column, so that nothing of the last one is reused).
void BM_WindowDerivationOfProductCell100(benchmark::State& state) {
  const auto a = RandomTexts(kSize * kSize, 1), b = RandomTexts(kSize * kSize, 2);
  TForm1 form;
  form.show();
  PrepareFactors(form.workspace(), a, b);
  form.runner().Run(Action::kCommand, [&] { Button5Click(form.workspace()); });
  form.ToggleDerivationPanel();
  QCoreApplication::processEvents();
  auto* result = form.findChild<QTableView*>("StringGrid2");
  QWidget& panel = form.derivationPanel();
  int cell = 0;
  for (auto _ : state) {
    WaitLikeAUser();
    ++cell;
    const QModelIndex index = result->model()->index(cell % (kSize - 1), (cell * 7) % kSize);
    state.SetIterationTime(Seconds([&] {
      result->setCurrentIndex(index);
      panel.repaint();
    }));
  }
  if (!form.derivationPanel().Text().contains("Сумма:")) state.SkipWithError("no derivation shown");
}
BENCHMARK(BM_WindowDerivationOfProductCell100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Файл → Открыть of a 1000 x 1000 CSV of 15-digit decimals (17.5 MB): from the call to the
// data grid repainted. window_ms is what the window's thread spends meanwhile.
void BM_WindowOpenFile1000(benchmark::State& state) {
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/linearium-open-bench.csv";
  {
    const auto texts = RandomTexts(1000 * 1000, 3);
    std::string bytes;
    for (int r = 0; r < 1000; ++r) {
      for (int c = 0; c < 1000; ++c) bytes += (c ? ";" : "") + texts[r * 1000 + c];
      bytes += "\n";
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("no file");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  auto* data = window.form().findChild<QTableView*>("StringGrid1");
  for (auto _ : state) {
    WaitLikeAUser();
    state.SetIterationTime(Seconds([&] {
      if (!window.OpenFile(QString::fromStdString(path))) state.SkipWithError("not opened");
      data->viewport()->repaint();
    }));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_WindowOpenFile1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "Ход решения" shown while the inverse of order 20 of texts of `digits` digits is written:
// from the command to the panel painted with its row operations, whose fractions run to
// hundreds of digits (301-digit texts fall within the derivations' 3 s budget, 471-digit ones
// not).
// The reduction is built on a thread of its own: window_ms is what the
// window's thread spends from the command to the panel's first paint ("строится"), the time
// all until the derivation is painted.
void BM_WindowDerivationOfInverse20(benchmark::State& state) {
  const int n = 20, digits = static_cast<int>(state.range(0));
  std::mt19937_64 random(20);
  TForm1 form;
  form.show();
  Workspace& ws = form.workspace();
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      std::string text = "0.";
      for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
      ws.StringGrid1.SetCells(c, r, text);
    }
  form.Refresh();
  form.ToggleDerivationPanel();
  QCoreApplication::processEvents();
  DerivationPanel& panel = form.derivationPanel();
  double window_seconds = 0;
  for (auto _ : state) {
    WaitLikeAUser();
    state.SetIterationTime(Seconds([&] {
      window_seconds += Seconds([&] {
        form.runner().Run(Action::kCommand,
                          [&] { RunAlgebraCommand(ws, AlgebraCommand::kInverse); });
        panel.repaint();
      });
      while (panel.Building()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      // The whole text laid out, as the window does in its idle moments after the step.
      panel.findChild<QTextBrowser*>()->document()->size();
      panel.repaint();
    }));
  }
  state.counters["window_ms"] = 1000 * window_seconds / static_cast<double>(state.iterations());
  if (!form.derivationPanel().Text().contains("R2")) state.SkipWithError("no derivation shown");
}
BENCHMARK(BM_WindowDerivationOfInverse20)
    ->ArgName("digits")
    ->Arg(15)
    ->Arg(51)
    ->Arg(301)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Counts the paints a widget gets and the longest wait between two of them.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) {
      const auto now = std::chrono::steady_clock::now();
      longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
      last_ = now;
    }
    return false;
  }
  void Start() {
    last_ = std::chrono::steady_clock::now();
    longest_ = 0;
  }
  double Longest() const { return longest_; }

 private:
  QWidget* widget_;
  std::chrono::steady_clock::time_point last_;
  double longest_ = 0;
};

// "Ход решения" of a 50 x 50 reduced form of 15-digit texts: from the command to the panel
// painted with its row operations, built on the panel's thread, beside the exact elimination
// alone (ratio_to_elimination). Meanwhile the window is asked for a paint every 10 ms, as an
// animation or a user's pointer would: longest_paint_gap_ms is the longest it kept one waiting.
void BM_WindowDerivationOfReducedForm50(benchmark::State& state) {
  const int n = 50;
  const std::vector<std::string> texts = RandomTexts(n * n, 7);
  derivation::Matrix a(n, std::vector<mpq_class>(n));
  TForm1 form;
  form.show();
  Workspace& ws = form.workspace();
  ws.SpinEdit1.SetText(std::to_string(n));
  ws.SpinEdit2.SetText(std::to_string(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      ws.StringGrid1.SetCells(c, r, texts[r * n + c]);
      a[r][c] = ExactOfText(texts[r * n + c], DecimalSeparator()).value;
    }
  form.Refresh();
  form.ToggleDerivationPanel();
  QCoreApplication::processEvents();
  DerivationPanel& panel = form.derivationPanel();
  PaintWatch paints(&form);
  QTimer ask;
  QObject::connect(&ask, &QTimer::timeout, &form, [&form] { form.update(); });
  ask.start(10);
  double elimination = 0, total = 0, longest_gap = 0;
  for (auto _ : state) {
    elimination += Seconds([&] {
      benchmark::DoNotOptimize(derivation::RowReduction(a, derivation::Purpose::kReducedForm));
    });
    WaitLikeAUser();
    paints.Start();
    const double seconds = Seconds([&] {
      form.runner().Run(Action::kCommand,
                        [&] { RunAlgebraCommand(ws, AlgebraCommand::kReducedForm); });
      panel.CommandRan(Command::kReducedForm, {});
      while (panel.Building()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      panel.findChild<QTextBrowser*>()->document()->size();
      panel.repaint();
    });
    state.SetIterationTime(seconds);
    total += seconds;
    longest_gap = std::max(longest_gap, paints.Longest());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["elimination_ms"] = 1000 * elimination / iterations;
  state.counters["ratio_to_elimination"] = total / elimination;
  state.counters["longest_paint_gap_ms"] = 1000 * longest_gap;
  if (!panel.Text().contains("Приведённый ступенчатый вид получен"))
    state.SkipWithError("no derivation shown");
}
BENCHMARK(BM_WindowDerivationOfReducedForm50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A command's key in the whole window, from the key press to the result grid repainted,
// beside the core running the same command on a workspace of its own (overhead_ms: the
// medians' difference). Each key on n x n texts (n x (n + 1) for a system); the power, which
// asks for its exponent first, is left out.
void BM_WindowKeyToPaint(benchmark::State& state, AlgebraCommand command, int n) {
  const CommandDescription& row = Describe(CommandOf(command));
  const QKeySequence key(QString::fromLatin1(row.key));
  const int cols = DataCols(command, n);
  const auto texts = RandomTexts(static_cast<std::size_t>(n) * cols, 3);
  MainWindow window;
  window.show();
  QCoreApplication::processEvents();
  TForm1& form = window.form();
  auto* result = form.findChild<QTableView*>("StringGrid2");
  auto prepare = [&](Workspace& ws) {
    ws.SpinEdit1.SetText(std::to_string(n));
    ws.SpinEdit2.SetText(std::to_string(cols));
    Fill(ws.StringGrid1, cols, n, texts);
  };
  Workspace core;
  FormCreate(core);
  std::vector<double> window_times, core_times;
  for (auto _ : state) {
    prepare(core);
    WaitLikeAUser();
    core_times.push_back(Seconds([&] { RunAlgebraCommand(core, command); }));
    prepare(form.workspace());
    form.workspace().Memo1.text.clear();  // the command's status shows that the key ran it
    form.Refresh();
    window.activateWindow();  // a progress dialog of a long command took the activation
    WaitLikeAUser();
    const double seconds = Seconds([&] {
      QTest::keyClick(&window, static_cast<Qt::Key>(key[0].key()), key[0].keyboardModifiers());
      result->viewport()->repaint();
    });
    if (form.workspace().Memo1.text.empty()) {
      state.SkipWithError("the key ran no command");
      return;
    }
    state.SetIterationTime(seconds);
    window_times.push_back(seconds);
  }
  state.counters["core_ms"] = Median(core_times) * 1e3;
  state.counters["window_ms"] = Median(window_times) * 1e3;
  state.counters["overhead_ms"] = (Median(window_times) - Median(core_times)) * 1e3;
  state.counters["same_status"] = form.workspace().Memo1.text == core.Memo1.text;
}

const bool kKeysRegistered = [] {
  for (const CommandDescription& row : Commands()) {
    if (!row.algebra || row.key == nullptr || *row.algebra == AlgebraCommand::kPower) continue;
    for (const int n : {4, 100}) {
      std::string name = std::string("BM_WindowKeyToPaint/") + row.id + "/" + std::to_string(n);
      benchmark::RegisterBenchmark(name.c_str(), BM_WindowKeyToPaint, *row.algebra, n)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(n == 4 ? 20 : 5);
    }
  }
  return true;
}();

}  // namespace
}  // namespace linearium::bench

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
