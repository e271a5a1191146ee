// The frei0r adapter's own cost per full-HD frame: RGBA8888 frames turned
// into the 24-bit DIBs the effects draw, and the output turned back.  A
// filter frame pays one of each; a transition frame converts two inputs.
#include <cstdint>
#include <vector>

#include "BenchPictures.h"
#include "DibFrames.h"

namespace {

std::vector<uint32_t> rgbaFrame(uint32_t seed) {
  std::vector<uint32_t> frame(size_t(bench::kWidth) * bench::kHeight);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint32_t(i * 2654435761u + seed);
  return frame;
}

void BM_Frei0rRgbaToDib(benchmark::State& state) {
  const std::vector<uint32_t> frame = rgbaFrame(1);
  std::vector<unsigned char> dib(frei0r::dib24Bytes(bench::kWidth, bench::kHeight));
  for (auto _ : state) {
    frei0r::rgbaToDib24(frame.data(), bench::kWidth, bench::kHeight, dib.data());
    benchmark::DoNotOptimize(dib.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frei0rRgbaToDib);

void BM_Frei0rDibToRgba(benchmark::State& state) {
  const std::vector<unsigned char> dib = bench::picture24(bench::kWidth, bench::kHeight, 1);
  std::vector<uint32_t> frame(size_t(bench::kWidth) * bench::kHeight);
  for (auto _ : state) {
    frei0r::dib24ToRgba(dib.data() + 40, bench::kWidth, bench::kHeight, frame.data());
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frei0rDibToRgba);

// Inputs in, output out: `inputs` RGBA frames to DIBs, and a DIB back (the
// first, standing for the effect's output).
void adapterFrame(benchmark::State& state, int inputs) {
  const std::vector<uint32_t> a = rgbaFrame(1), b = rgbaFrame(2);
  std::vector<unsigned char> dibA(frei0r::dib24Bytes(bench::kWidth, bench::kHeight)),
      dibB(dibA.size());
  std::vector<uint32_t> out(a.size());
  for (auto _ : state) {
    frei0r::rgbaToDib24(a.data(), bench::kWidth, bench::kHeight, dibA.data());
    if (inputs == 2) frei0r::rgbaToDib24(b.data(), bench::kWidth, bench::kHeight, dibB.data());
    frei0r::dib24ToRgba(dibA.data() + 40, bench::kWidth, bench::kHeight, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
void BM_Frei0rFilterFrame(benchmark::State& state) { adapterFrame(state, 1); }
void BM_Frei0rTransitionFrame(benchmark::State& state) { adapterFrame(state, 2); }
BENCHMARK(BM_Frei0rFilterFrame);
BENCHMARK(BM_Frei0rTransitionFrame);

}  // namespace
