// The full printed report of a long chain table (111 rows by 20 RPM
// points) written as a PDF file through the Qt page canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include "printouts/painter_canvas.h"
#include "support/printouts/report_bench_input.h"

namespace {

void BM_ReportOfALongChainTableToPdf(benchmark::State& state) {
  vm::bench::ReportBenchInput input;
  QTemporaryDir dir;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    vm::PainterCanvas canvas(printer);
    benchmark::DoNotOptimize(input.Print(canvas));
  }
}
BENCHMARK(BM_ReportOfALongChainTableToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
