// One full-HD frame at p = 0.5 of the cross slides, ripples, Swap, centre
// merges, Chessboard+ and Snake Wipe+ (10 x 10 squares); compare with
// BM_Copy24.
#include "BenchPictures.h"
#include "DibLib.h"
#include "shapes/Chessb.h"
#include "shapes/SnakeW.h"
#include "slides/CenterMerge.h"
#include "slides/CrossSlide.h"
#include "slides/Ripple.h"
#include "slides/Swap.h"

namespace {

// These two overloads let runFrames take renderers that return either a bare HGLOBAL or a
// wipes::Rendered. From a wipes::Rendered only the output handle is taken, and that handle is
// freed after each iteration.
HGLOBAL outputOf(HGLOBAL out) { return out; }
HGLOBAL outputOf(const wipes::Rendered& out) { return out.output; }

// Every benchmark here goes through this loop. The pictures and the frame are made before timing
// starts, the render callable runs once per iteration, and its output is freed with GlobalFree.
template <class Render>
void runFrames(benchmark::State& state, Render render) {
  auto a = bench::picture24(bench::kWidth, bench::kHeight, 1);
  auto b = bench::picture24(bench::kWidth, bench::kHeight, 77);
  // Progress is fixed at 0.5 for every effect here, and the three trailing fields stay zero.
  const wipes::Frame frame{a.data(), b.data(), 0.5, 0, 0, 0};
  for (auto _ : state) {
    HGLOBAL out = outputOf(render(frame));
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}

void BM_CrossSlide(benchmark::State& state, CrossSlide::Way way) {
  // The lambda captures the direction by value, so runFrames receives a self-contained callable
  // and only the frame is passed on each call.
  runFrames(state, [way](const wipes::Frame& f) { return CrossSlide::render(way, f); });
}
BENCHMARK_CAPTURE(BM_CrossSlide, Out, CrossSlide::Way::Out);
BENCHMARK_CAPTURE(BM_CrossSlide, In, CrossSlide::Way::In);

void BM_Ripple(benchmark::State& state, Ripple::Way way) {
  runFrames(state, [way](const wipes::Frame& f) { return Ripple::render(way, f); });
}
BENCHMARK_CAPTURE(BM_Ripple, Out, Ripple::Way::Out);
BENCHMARK_CAPTURE(BM_Ripple, In, Ripple::Way::In);

void BM_CenterMerge(benchmark::State& state, CenterMerge::Way way) {
  runFrames(state, [way](const wipes::Frame& f) { return CenterMerge::render(way, f); });
}
BENCHMARK_CAPTURE(BM_CenterMerge, In, CenterMerge::Way::In);
BENCHMARK_CAPTURE(BM_CenterMerge, Out, CenterMerge::Way::Out);

void BM_Swap(benchmark::State& state, int32_t degree) {
  runFrames(state, [degree](const wipes::Frame& f) { return Swap::render(f, {degree}); });
}
// The benchmark names are the degree values themselves, four quarter turns from 0 to 270.
BENCHMARK_CAPTURE(BM_Swap, 0, 0);
BENCHMARK_CAPTURE(BM_Swap, 90, 90);
BENCHMARK_CAPTURE(BM_Swap, 180, 180);
BENCHMARK_CAPTURE(BM_Swap, 270, 270);

void BM_Chessboard(benchmark::State& state, int32_t degree) {
  // The degree changes between registrations, while the two 10s are passed unchanged on every
  // call.
  runFrames(state, [degree](const wipes::Frame& f) { return Chessb::render(f, {degree, 10, 10}); });
}
BENCHMARK_CAPTURE(BM_Chessboard, 0, 0);
BENCHMARK_CAPTURE(BM_Chessboard, 45, 45);

void BM_SnakeWipe(benchmark::State& state, int32_t degree) {
  runFrames(state, [degree](const wipes::Frame& f) { return SnakeW::render(f, {degree, 10, 10}); });
}
BENCHMARK_CAPTURE(BM_SnakeWipe, 270, 270);
BENCHMARK_CAPTURE(BM_SnakeWipe, 315, 315);

}  // namespace
