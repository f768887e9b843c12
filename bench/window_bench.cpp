// The window on the largest product: from the second click of "Х" on 100 x 100 factors to the
// result grid painted with the product, beside the core handler alone.
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>

#include "bench_support.h"
#include "ui/Unit1.h"

namespace linearium::bench {
namespace {

constexpr int kSize = 100;

void PrepareFactors(Workspace& ws, const std::vector<std::string>& a,
                    const std::vector<std::string>& b) {
  Fill(ws.StringGrid2, kSize, kSize, a);
  Fill(ws.StringGrid1, kSize, kSize, b);
  ws.PendingOperation = "*";
}

void BM_WindowProductSecondClick100(benchmark::State& state) {
  const auto a = RandomTexts(kSize * kSize, 1), b = RandomTexts(kSize * kSize, 2);
  TForm1 form;
  form.show();
  QCoreApplication::processEvents();
  auto* button = form.findChild<QPushButton*>("Button5");
  auto* result = form.findChild<QTableView*>("StringGrid2");
  double window_fastest = 1e9;
  for (auto _ : state) {
    PrepareFactors(form.workspace(), a, b);
    form.Refresh();
    QCoreApplication::processEvents();
    const double seconds = Seconds([&] {
      button->click();
      result->viewport()->repaint();
    });
    state.SetIterationTime(seconds);
    window_fastest = std::min(window_fastest, seconds);
  }
  double core_fastest = 1e9;
  Workspace ws;
  FormCreate(ws);
  for (int i = 0; i < 5; ++i) {
    PrepareFactors(ws, a, b);
    core_fastest = std::min(core_fastest, Seconds([&] { Button5Click(ws); }));
  }
  state.counters["core_ms"] = core_fastest * 1e3;
  state.counters["ratio_to_core"] = window_fastest / core_fastest;
}
BENCHMARK(BM_WindowProductSecondClick100)->UseManualTime()->Unit(benchmark::kMillisecond);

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
