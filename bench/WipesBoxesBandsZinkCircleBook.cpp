// One full-HD frame at p = 0.5 of Sliding Boxes, Vanishing Bands, Kitchen
// Zink, Circle Wipe and Open Book Wipe; compare with BM_Copy24.
#include "BenchPictures.h"
#include "DibLib.h"
#include "angular/KitchenZink.h"
#include "angular/OpenBookW.h"
#include "bands/SlidingBoxes.h"
#include "bands/VanishingBands.h"
#include "shapes/CircleW.h"

namespace {

// Settings is deduced from the render pointer alone: each caller's braced list is a non-deduced
// argument that then builds that Settings type.
template <class Settings>
void renderFrames(benchmark::State& state, HGLOBAL (*render)(const wipes::Frame&, const Settings&),
                  const Settings& settings, int32_t length = 25) {
  // Both pictures are made before the timed loop, so only rendering and freeing are measured.
  auto a = bench::picture24(bench::kWidth, bench::kHeight, 1);
  auto b = bench::picture24(bench::kWidth, bench::kHeight, 77);
  // Besides p = 0.5 the frame carries 12 and length; no caller passes a length, so each frame here
  // carries 25.
  const wipes::Frame frame{a.data(), b.data(), 0.5, 12, length, 0};
  for (auto _ : state) {
    HGLOBAL out = render(frame, settings);
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}

// The bool flags become 0 or 1 in the byte-wide settings fields.
void BM_SlidingBoxes(benchmark::State& state, int32_t degree, bool in) {
  renderFrames(state, SlidingBoxes::render, {degree, uint8_t(in), 0, 10, 1});
}
BENCHMARK_CAPTURE(BM_SlidingBoxes, Out270, 270, false);
BENCHMARK_CAPTURE(BM_SlidingBoxes, In90, 90, true);
BENCHMARK_CAPTURE(BM_SlidingBoxes, Out0, 0, false);
BENCHMARK_CAPTURE(BM_SlidingBoxes, In180, 180, true);

void BM_VanishingBands(benchmark::State& state, int32_t degree) {
  renderFrames(state, VanishingBands::render, {degree});
}
BENCHMARK_CAPTURE(BM_VanishingBands, Up, 90);
BENCHMARK_CAPTURE(BM_VanishingBands, Right, 0);

void BM_KitchenZink(benchmark::State& state, int32_t origin) {
  renderFrames(state, KitchenZink::render, {origin, 0});
}
// The labels pair the origin codes used here: 0 centre, 1 top-left, and 6 bottom-centre for the
// book.
BENCHMARK_CAPTURE(BM_KitchenZink, Center, 0);
BENCHMARK_CAPTURE(BM_KitchenZink, TopLeft, 1);

// Circle Wipe's flag is out while Open Book's in the same second field is in; each label follows
// its own function's parameter.
void BM_CircleWipe(benchmark::State& state, int32_t origin, bool out) {
  renderFrames(state, CircleW::render, {0, uint8_t(out), origin});
}
BENCHMARK_CAPTURE(BM_CircleWipe, InCenter, 0, false);
BENCHMARK_CAPTURE(BM_CircleWipe, OutTopLeft, 1, true);

void BM_OpenBookWipe(benchmark::State& state, int32_t origin, bool in) {
  renderFrames(state, OpenBookW::render, {0, uint8_t(in), uint8_t(origin)});
}
BENCHMARK_CAPTURE(BM_OpenBookWipe, OutBottomCenter, 6, false);
BENCHMARK_CAPTURE(BM_OpenBookWipe, InTopLeft, 1, true);

}  // namespace
