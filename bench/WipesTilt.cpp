// One full-HD frame of Tilt-slide while the sheet tilts (t = 0.2), and half
// way through its slide (t = 0.65); compare with BM_Copy24.
#include "BenchPictures.h"
#include "DibLib.h"
#include "tilt/TiltSlide.h"

namespace {

void BM_TiltSlide(benchmark::State& state, double t, int32_t degree) {
  auto a = bench::picture24(bench::kWidth, bench::kHeight, 1);
  auto b = bench::picture24(bench::kWidth, bench::kHeight, 77);
  const wipes::Frame frame{a.data(), b.data(), t, 0, 0, 0};
  for (auto _ : state) {
    HGLOBAL out = TiltSlide::render(frame, {degree, 0});
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}
BENCHMARK_CAPTURE(BM_TiltSlide, Left_t020, 0.2, 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TiltSlide, Left_t065, 0.65, 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TiltSlide, Up_t020, 0.2, 90)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TiltSlide, Up_t065, 0.65, 90)->Unit(benchmark::kMillisecond);

}  // namespace
