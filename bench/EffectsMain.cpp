// Every effect of both libraries, found in their effect tables and rendered
// through the operation that renders one frame of an instance
// (EffectOps::renderAt): each index that serves an effect at 1920 x 1080
// at progress 1/4, 1/2 and 3/4 with a new instance's settings, then a short
// list of named settings where an effect's cost depends on them.  The
// 24-bit copy (CopyFloor.cpp) runs in the same process, and the report
// closes with every case's time and its multiple of the copy.  A new effect needs nothing
// here: its table row brings it in.
//
// Cases are named library/index_Effect_Name[/setting]/pPROGRESS, e.g.
// sweepkit/21_Hourglass_Wipe/TenNeedlesInverted/p0.50, so that
// --benchmark_filter picks them as usual.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchTables.h"
#include "RatioReport.h"

namespace {

struct Library {
  const char* name;
  const plugin::LibraryTable* table;
  // Progress is counter / (length - 1) in the wipes (1 here) and
  // counter / length in the fades (0).
  int32_t lastFrame;
  // The run length at which frames 1, 2 and 3 fall at progress 1/4, 1/2
  // and 3/4.
  int32_t quarterLength() const { return 4 + lastFrame; }
};

struct Pictures {
  std::vector<unsigned char> a, b;
  Pictures(int32_t width, int32_t height)
      : a(bench::picture24(width, height, 1)), b(bench::picture24(width, height, 77)) {}
};

const Pictures& fullHd() {
  static const Pictures pictures(bench::kWidth, bench::kHeight);
  return pictures;
}

// One frame of one instance, rendered over and over.
struct Case {
  const plugin::EffectOps* ops;
  int32_t variant;
  HGLOBAL instance;
  const Pictures* pictures;
  int32_t counter, length;
};

void renderFrames(benchmark::State& state, const Case& c) {
  for (auto _ : state) {
    HGLOBAL out =
        c.ops->renderAt(c.variant, c.instance, c.pictures->a.data(), c.pictures->b.data(),
                        c.counter, c.length);
    if (!out) {
      state.SkipWithError("the effect refused the frame");
      break;
    }
    benchmark::DoNotOptimize(out);
    GlobalFree(out);
  }
}

// "Hourglass Wipe" -> "Hourglass_Wipe", "Crop (Static zoom)" ->
// "Crop_Static_zoom": a name a filter can match without quoting.
std::string caseWord(const char* text) {
  std::string word;
  for (const char* c = text ? text : ""; *c; ++c) {
    const bool kept = std::isalnum(static_cast<unsigned char>(*c)) || *c == '+' || *c == '-';
    if (kept)
      word += *c;
    else if (!word.empty() && word.back() != '_')
      word += '_';
  }
  while (!word.empty() && word.back() == '_') word.pop_back();
  return word;
}

// The instances stay for the whole run; released after it.
struct Instance {
  const plugin::EffectOps* ops;
  int32_t variant;
  HGLOBAL handle;
};
std::vector<Instance> instances;

// A new picture instance of the row's effect with the settings lines
// applied (each to the line of its key); null when the effect has none or
// refuses a line.
HGLOBAL newInstance(const plugin::EffectEntry& entry, const std::vector<std::string>& lines) {
  const plugin::EffectOps& ops = *entry.ops;
  if (!ops.localInit || !ops.renderAt) return nullptr;
  HGLOBAL instance = ops.localInit(entry.variant, /*picture instance=*/1);
  if (!instance) return nullptr;
  instances.push_back({&ops, entry.variant, instance});
  for (const std::string& text : lines) {
    int32_t line = -1;
    for (size_t i = 0; i < ops.settings.size(); ++i)
      if (text.compare(0, std::strlen(ops.settings[i].key), ops.settings[i].key) == 0)
        line = int32_t(i);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    if (line < 0 || !ops.loadData || !ops.loadData(entry.variant, instance, line, buffer.data())) {
      std::fprintf(stderr, "bench_effects: %s does not take %s\n",
                   ops.name ? ops.name(entry.variant) : "?", text.c_str());
      return nullptr;
    }
  }
  return instance;
}

// The effect's name as its (initialised) effect gives it.
std::string effectName(const Library& library, uint32_t index) {
  const plugin::EffectEntry& entry = library.table->entries[index];
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "/%02u_", index);
  return library.name + std::string(prefix) +
         caseWord(entry.ops->name ? entry.ops->name(entry.variant) : "");
}

void addCase(const std::string& name, const plugin::EffectEntry& entry, HGLOBAL instance,
             const Pictures& pictures, int32_t counter, int32_t length) {
  const Case c{entry.ops, entry.variant, instance, &pictures, counter, length};
  benchmark::RegisterBenchmark(name.c_str(),
                               [c](benchmark::State& state) { renderFrames(state, c); });
}

std::string progressWord(int32_t counter, int32_t length, const Library& library) {
  const double p = double(counter) / double(length - library.lastFrame);
  char word[16];
  std::snprintf(word, sizeof word, "/p%.2f", p);
  return word;
}

// Every index that serves an effect, at the three quarters.
void addDefaults(const Library& library) {
  for (uint32_t index = 0; index < library.table->served; ++index) {
    const plugin::EffectEntry& entry = library.table->entries[index];
    if (!entry.ops) continue;  // an index that serves no effect
    HGLOBAL instance = newInstance(entry, {});
    if (!instance) continue;  // sound only
    const std::string name = effectName(library, index);
    for (int32_t counter = 1; counter <= 3; ++counter)
      addCase(name + progressWord(counter, library.quarterLength(), library), entry, instance,
              fullHd(), counter, library.quarterLength());
  }
}

// Settings that change what an effect costs, at progress 1/2 unless a case
// names its frame.
struct Named {
  const char* library;
  uint32_t index;
  const char* label;
  std::vector<std::string> lines;
  int32_t counter = 0, length = 0;  // 0: progress 1/2
  int32_t width = bench::kWidth, height = bench::kHeight;
};

std::vector<Named> namedCases() {
  return {
      {"sweepkit", 0, "Up", {"DEGREE=90"}},
      {"sweepkit", 0, "DownRight", {"DEGREE=315"}},
      {"sweepkit", 1, "Degree30", {"DEGREE=30"}},
      {"sweepkit", 1, "Degree135", {"DEGREE=135"}},
      {"sweepkit", 2, "Vertical", {"DEGREE=90"}},
      {"sweepkit", 3, "Vertical", {"DEGREE=90"}},
      {"sweepkit", 6, "Up", {"DEGREE=90"}},
      {"sweepkit", 7, "Up", {"DEGREE=90"}},
      {"sweepkit", 9, "TenNeedles", {"NEEDLES=10"}},
      {"sweepkit", 9, "TenNeedlesClockwise", {"NEEDLES=10", "REVERSE=1"}},
      {"sweepkit", 10, "In90", {"DEGREE=90", "REVERSE=1"}},
      {"sweepkit", 17, "In90", {"DEGREE=90", "REVERSE=1"}},
      {"sweepkit", 18, "Out0Flap", {"DEGREE=0", "FLAP=1"}},
      {"sweepkit", 18, "In90Flap", {"DEGREE=90", "REVERSE=1", "FLAP=1"}},
      {"sweepkit", 19, "TenCircles", {"CIRCLES=10"}},
      {"sweepkit", 20, "InVertical", {"DEGREE=90", "REVERSE=1"}},
      {"sweepkit", 21, "TwoNeedlesInverted", {"NEEDLES=2", "REVERSE=1"}},
      {"sweepkit", 21, "TenNeedles", {"NEEDLES=10"}},
      {"sweepkit", 21, "TenNeedlesInverted", {"NEEDLES=10", "REVERSE=1"}},
      {"sweepkit", 22, "InRight", {"DEGREE=0", "REVERSE=1"}},
      {"sweepkit", 23, "Left", {"DEGREE=180"}},
      {"sweepkit", 25, "Horizontal", {"DEGREE=180"}},
      {"sweepkit", 29, "TopLeftCorner", {"ORIGIN=104"}},
      {"sweepkit", 30, "Degree90", {"DEGREE=90"}},
      {"sweepkit", 34, "Degree45", {"DEGREE=45"}},
      {"sweepkit", 35, "Degree315", {"DEGREE=315"}},
      {"sweepkit", 36, "In90", {"DEGREE=90", "REVERSE=1"}},
      {"sweepkit", 36, "Out0", {"DEGREE=0"}},
      {"sweepkit", 37, "Up", {"DEGREE=90"}},
      {"sweepkit", 38, "Origin1", {"ORIGIN=1"}},
      {"sweepkit", 38, "Origin2", {"ORIGIN=2"}},
      {"sweepkit", 38, "Origin3", {"ORIGIN=3"}},
      {"sweepkit", 38, "Origin4", {"ORIGIN=4"}},
      {"sweepkit", 38, "Origin5", {"ORIGIN=5"}},
      {"sweepkit", 38, "Origin6", {"ORIGIN=6"}},
      {"sweepkit", 38, "Origin7", {"ORIGIN=7"}},
      {"sweepkit", 38, "Origin8", {"ORIGIN=8"}},
      {"sweepkit", 5, "OutTopLeft", {"ORIGIN=1", "REVERSE=1"}},
      {"sweepkit", 8, "InTopLeft", {"ORIGIN=1", "REVERSE=1"}},
      // Tilt-slide while the sheet tilts (t = 0.2) and while it slides
      // (t = 0.65), both directions; then one row and one column.
      {"sweepkit", 39, "Left", {"DEGREE=180"}, 1, 6},
      {"sweepkit", 39, "Left", {"DEGREE=180"}, 13, 21},
      {"sweepkit", 39, "Up", {"DEGREE=90"}, 1, 6},
      {"sweepkit", 39, "Up", {"DEGREE=90"}, 13, 21},
      {"sweepkit", 39, "OneRow16000x1", {}, 0, 0, 16000, 1},
      {"sweepkit", 39, "OneColumn1x16000", {}, 0, 0, 1, 16000},
      {"dimkit", 5, "Quarter", {"Left=25", "Top=25", "Right=25", "Bottom=25"}},
  };
}

void addNamed(const std::vector<Library>& libraries) {
  static std::vector<Pictures> sized;
  sized.reserve(namedCases().size());
  for (const Named& named : namedCases()) {
    const Library* library = nullptr;
    for (const Library& l : libraries)
      if (std::strcmp(l.name, named.library) == 0) library = &l;
    if (!library || named.index >= library->table->served) continue;
    const plugin::EffectEntry& entry = library->table->entries[named.index];
    if (!entry.ops) continue;
    HGLOBAL instance = newInstance(entry, named.lines);
    if (!instance) continue;
    const Pictures* pictures = &fullHd();
    if (named.width != bench::kWidth || named.height != bench::kHeight)
      pictures = &sized.emplace_back(named.width, named.height);
    const int32_t length = named.length ? named.length : library->quarterLength();
    const int32_t counter = named.length ? named.counter : 2;
    addCase(effectName(*library, named.index) + "/" + named.label +
                progressWord(counter, length, *library),
            entry, instance, *pictures, counter, length);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Library> libraries = {
      {"sweepkit", vtrBenchTable_sweepkit(), 1},
      {"dimkit", vtrBenchTable_dimkit(), 0},
  };
  // The effects are initialised as a host does before it names them.
  auto eachEffect = [&](auto call) {
    for (const Library& library : libraries)
      for (uint32_t index = 0; index < library.table->served; ++index)
        if (const plugin::EffectEntry& entry = library.table->entries[index]; entry.ops)
          call(*entry.ops, entry.variant);
  };
  eachEffect([](const plugin::EffectOps& ops, int32_t variant) {
    if (ops.init) ops.init(variant);
  });
  for (const Library& library : libraries) addDefaults(library);
  addNamed(libraries);
  const int status = bench::runWithRatios(argc, argv);
  for (const Instance& instance : instances)
    if (instance.ops->localDone) instance.ops->localDone(instance.variant, instance.handle);
  eachEffect([](const plugin::EffectOps& ops, int32_t variant) {
    if (ops.done) ops.done(variant);
  });
  return status;
}
