// One full-HD frame of Curtain Wipe, Curtain Push, Curtain Slide+ and
// Circles Wipe at p = 0.5, along both axes, in and out, with and without
// the flap; compare with BM_Copy24.
#include "BenchPictures.h"
#include "DibLib.h"
#include "shapes/CirclesW.h"
#include "slides/CurtainP.h"
#include "slides/CurtainS.h"
#include "slides/CurtainW.h"

namespace {

// Two full-HD pictures from different seeds; frame() always gives p = 0.5 with its other three
// fields zero.
struct Pictures {
  std::vector<unsigned char> a = bench::picture24(bench::kWidth, bench::kHeight, 1);
  std::vector<unsigned char> b = bench::picture24(bench::kWidth, bench::kHeight, 77);
  wipes::Frame frame() const { return {a.data(), b.data(), 0.5, 0, 0, 0}; }
};

// frame() is called inside the loop, so building the Frame is timed along with each render and the
// release of its output.
template <class Settings>
void run(benchmark::State& state, HGLOBAL (*render)(const wipes::Frame&, const Settings&),
         const Settings& settings) {
  const Pictures pictures;
  for (auto _ : state) {
    HGLOBAL out = render(pictures.frame(), settings);
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}

// Curtain Wipe and Curtain Push share Curtains::Settings, a degree and an in flag.
void BM_CurtainWipe(benchmark::State& state, int32_t degree, bool in) {
  run(state, CurtainW::render, Curtains::Settings{degree, uint8_t(in)});
}
BENCHMARK_CAPTURE(BM_CurtainWipe, Out0, 0, false);
BENCHMARK_CAPTURE(BM_CurtainWipe, In90, 90, true);

void BM_CurtainPush(benchmark::State& state, int32_t degree, bool in) {
  run(state, CurtainP::render, Curtains::Settings{degree, uint8_t(in)});
}
BENCHMARK_CAPTURE(BM_CurtainPush, Out0, 0, false);
BENCHMARK_CAPTURE(BM_CurtainPush, In0, 0, true);
BENCHMARK_CAPTURE(BM_CurtainPush, Out90, 90, false);
BENCHMARK_CAPTURE(BM_CurtainPush, In90, 90, true);

// Curtain Slide+ has its own Settings, adding the flap flag as a third byte.
void BM_CurtainSlide(benchmark::State& state, int32_t degree, bool in, bool flap) {
  run(state, CurtainS::render, CurtainS::Settings{degree, uint8_t(in), uint8_t(flap)});
}
BENCHMARK_CAPTURE(BM_CurtainSlide, Out0, 0, false, false);
BENCHMARK_CAPTURE(BM_CurtainSlide, In90, 90, true, false);
BENCHMARK_CAPTURE(BM_CurtainSlide, Out0Flap, 0, false, true);
BENCHMARK_CAPTURE(BM_CurtainSlide, In0Flap, 0, true, true);
BENCHMARK_CAPTURE(BM_CurtainSlide, Out90Flap, 90, false, true);
BENCHMARK_CAPTURE(BM_CurtainSlide, In90Flap, 90, true, true);

// The circle count comes from the capture and the in flag becomes 0 or 1; the third field is
// always 0 here.
void BM_CirclesWipe(benchmark::State& state, int32_t circles, bool in) {
  run(state, CirclesW::render, CirclesW::Settings{circles, uint8_t(in), 0});
}
BENCHMARK_CAPTURE(BM_CirclesWipe, Out4, 4, false);
BENCHMARK_CAPTURE(BM_CirclesWipe, In4, 4, true);
BENCHMARK_CAPTURE(BM_CirclesWipe, Out10, 10, false);
// A single circle, the count's lower end among these cases, runs in only the in direction.
BENCHMARK_CAPTURE(BM_CirclesWipe, In1, 1, true);

}  // namespace
