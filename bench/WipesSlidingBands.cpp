// One full-HD frame at p = 0.5 of Bands Slide (both timings), Hourglass Wipe
// and the three Falling Bands effects, 10 bands or 2 needles; compare with
// BM_Copy24.
#include "BenchPictures.h"
#include "DibLib.h"
#include "angular/HourglassW.h"
#include "bands/BandsSlide.h"
#include "bands/FallingBands.h"

namespace {

// These are the same two input pictures as in the other wipe benchmarks, made before timing.
// frame() points into them and does not own them.
struct Pictures {
  std::vector<unsigned char> a = bench::picture24(bench::kWidth, bench::kHeight, 1);
  std::vector<unsigned char> b = bench::picture24(bench::kWidth, bench::kHeight, 77);
  wipes::Frame frame() const { return {a.data(), b.data(), 0.5, 0, 0, 0}; }
};

// Here the renderer must return a bare HGLOBAL, because nothing unwraps a wipes::Rendered in this
// loop.
template <class Render>
void runFrames(benchmark::State& state, Render render) {
  Pictures pictures;
  // pictures owns the bytes that frame points into, and both live until the loop ends.
  const wipes::Frame frame = pictures.frame();
  for (auto _ : state) {
    HGLOBAL out = render(frame);
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}

// BM_BandsSlide and BM_BandsSlide2Phase differ only in the Timing they pass. Both use 10 bands.
void BM_BandsSlide(benchmark::State& state, int32_t degree, bool reverse) {
  runFrames(state, [=](const wipes::Frame& f) {
    return BandsSlide::render(f, degree, reverse, 10, BandsSlide::Timing::Together);
  });
}
void BM_BandsSlide2Phase(benchmark::State& state, int32_t degree, bool reverse) {
  runFrames(state, [=](const wipes::Frame& f) {
    return BandsSlide::render(f, degree, reverse, 10, BandsSlide::Timing::TwoPhases);
  });
}
void BM_Hourglass(benchmark::State& state, int32_t needles, bool reverse) {
  runFrames(state, [=](const wipes::Frame& f) {
    // The bool is narrowed to a uint8_t to fill the first field, so true passes 1 and false passes
    // 0. The needle count goes in the second field.
    return HourglassW::render(f, {uint8_t(reverse), needles, 0});
  });
}
void BM_FallingBands(benchmark::State& state, FallingBands::Kind kind, int32_t degree,
                     bool reverse) {
  runFrames(state, [=](const wipes::Frame& f) {
    // The fourth field supplies the 10 bands, and the bool again becomes 0 or 1 in the second
    // field.
    return FallingBands::render(f, kind, {degree, uint8_t(reverse), 0, 10, 0});
  });
}

using FallingBands::Kind;

BENCHMARK_CAPTURE(BM_BandsSlide, OutHorizontal, 0, false);
BENCHMARK_CAPTURE(BM_BandsSlide, InVertical, 90, true);
BENCHMARK_CAPTURE(BM_BandsSlide, PushVertical, 270, false);
BENCHMARK_CAPTURE(BM_BandsSlide2Phase, OutVertical, 90, false);
BENCHMARK_CAPTURE(BM_BandsSlide2Phase, PushHorizontal, 180, false);
BENCHMARK_CAPTURE(BM_Hourglass, Two, 2, false);
// TenInverted passes 10 needles with reverse set.
BENCHMARK_CAPTURE(BM_Hourglass, TenInverted, 10, true);
BENCHMARK_CAPTURE(BM_FallingBands, SlideOutDown, Kind::Slide, 270, false);
BENCHMARK_CAPTURE(BM_FallingBands, SlideInRight, Kind::Slide, 0, true);
BENCHMARK_CAPTURE(BM_FallingBands, PushUp, Kind::Push, 90, false);
BENCHMARK_CAPTURE(BM_FallingBands, PushLeft, Kind::Push, 180, false);
BENCHMARK_CAPTURE(BM_FallingBands, WipeDown, Kind::Wipe, 270, false);

}  // namespace
