// The crop at full HD: a quarter of the picture (25 percent off every
// side, 960 x 540) zoomed back to 1920 x 1080 by nearest neighbour.
#include <cstdint>
#include <vector>

#include "BenchPictures.h"
#include "DibLib.h"
#include "piCrop.h"

namespace {

void BM_CropQuarterFrame(benchmark::State& state) {
  const std::vector<unsigned char> a = bench::picture24(bench::kWidth, bench::kHeight, 1);
  for (auto _ : state) {
    HGLOBAL out = piCrop::render(a.data(), {25, 25, 25, 25});
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}
BENCHMARK(BM_CropQuarterFrame);

}  // namespace
