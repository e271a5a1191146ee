#include "RevealMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "Images.h"
#include "Interrupt.h"
#include "PictureRun.h"
#include "PlugHdr.h"

namespace host {
namespace {

constexpr uint32_t kFromB = uint32_t(1) << 23;  // the bit that marks B's pixels
constexpr uint32_t kPlace = kFromB - 1;

// Small enough to judge every effect of a library quickly for a listing,
// large enough that every band and edge has room to show.
constexpr int32_t kProbeWidth = 64, kProbeHeight = 48, kProbeSteps = 64;

Picture provenancePicture(int32_t width, int32_t height, uint32_t mark) {
  Picture picture = Picture::blank24(width, height);
  DibLib::Dib24View view = picture.view();
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) view.set(x, y, (uint32_t(y) * uint32_t(width) + x) | mark);
  return picture;
}

std::string at(int32_t x, int32_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string progressText(int32_t step, int32_t steps) {
  return std::to_string(step) + "/" + std::to_string(steps);
}

int32_t byteOf(uint32_t value, int shift) { return int32_t((value >> shift) & 0xFF); }

// A and B differ at a place in the top bit of the first byte only: a mix of
// the two (with the rounding of a blend, one either way) keeps the other two
// bytes and puts the first between A's and B's.
bool mixesOwnPixels(uint32_t shown, uint32_t place) {
  for (int shift : {0, 8})
    if (std::abs(byteOf(shown, shift) - byteOf(place, shift)) > 1) return false;
  const int32_t top = byteOf(shown, 16);
  return top >= byteOf(place, 16) - 1 && top <= byteOf(place | kFromB, 16) + 1;
}

// A pixel (x, y) that is neither its own A nor its own B.
struct Stray {
  int32_t x = 0, y = 0;
  uint32_t shown = 0;
};

// Why the strays of one frame rule the effect out: a pixel that shows
// another place's pixel, and is no mix of its own, tells a move; otherwise
// the effect mixes or paints.  (Alone, a shift by one pixel along a row
// reads as a mix; a moving effect shows larger shifts in the same frame.)
std::string strayReason(const std::vector<Stray>& strays, int32_t width, uint32_t pixels,
                        const std::string& when) {
  for (const Stray& s : strays) {
    const uint32_t place = uint32_t(s.y) * uint32_t(width) + uint32_t(s.x);
    const uint32_t from = s.shown & kPlace;
    if (from < pixels && !mixesOwnPixels(s.shown, place))
      return "it moves pictures: at progress " + when + " pixel " + at(s.x, s.y) + " shows " +
             (s.shown & kFromB ? "B" : "A") + "'s pixel " +
             at(int32_t(from % uint32_t(width)), int32_t(from / uint32_t(width)));
  }
  const Stray& s = strays.front();
  return "it mixes or paints colours: at progress " + when + " pixel " + at(s.x, s.y) +
         " is neither A's nor B's";
}

}  // namespace

RevealMap traceReveal(const Instance& instance, int32_t width, int32_t height, int32_t steps) {
  if (int64_t(width) * height > kMostRevealPixels)
    throw HostError("a reveal map holds at most " + std::to_string(kMostRevealPixels) +
                    " pixels, not " + std::to_string(width) + " x " + std::to_string(height));
  RevealMap map;
  map.width = width;
  map.height = height;
  map.steps = steps;
  const int32_t never = steps + 1;
  map.firstB.assign(size_t(width) * size_t(height), never);
  const Picture a = provenancePicture(width, height, 0);
  const Picture b = provenancePicture(width, height, kFromB);
  const uint32_t pixels = uint32_t(width) * uint32_t(height);

  // The first strays of a frame, enough to tell a move from a mix.
  constexpr size_t kStraysKept = 4096;
  std::vector<Stray> strays;
  constexpr int32_t kBlock = 32;  // pixels
  // The last frame, kept locked until the next one has been compared.
  DibLib::DibHandle lastHandle;
  std::unique_ptr<OutputDib> lastOutput;
  PictureRun run(instance, steps + 1, a.dib(), b.dib());
  for (int32_t step = 0; step <= steps; ++step) {
    const std::string which = "step " + progressText(step, steps);
    checkInterrupt("at " + which);
    DibLib::DibHandle handle = run.next();
    if (!handle) throw HostError("the effect refused " + which);
    auto output = std::make_unique<OutputDib>(handle.get());
    if (!*output) throw HostError("the effect gave no 24-bit picture for " + which);
    const DibLib::Dib24View view(output->dib());
    if (view.width() != width || view.height() != height)
      throw HostError("the effect gave a picture of another size for " + which);
    // Only pixels that changed since the last frame can change the verdict
    // or the map: rows are compared with the last frame's in blocks, and
    // the pixels of a block that differs are looked at one by one.
    const std::optional<DibLib::Dib24View> last =
        lastOutput ? std::optional(DibLib::Dib24View(lastOutput->dib())) : std::nullopt;
    for (int32_t y = 0; y < height; ++y) {
      const unsigned char* row = view.row(y);
      const unsigned char* lastRow = last ? last->row(y) : nullptr;
      for (int32_t start = 0; start < width; start += kBlock) {
        const int32_t end = std::min(width, start + kBlock);
        if (lastRow &&
            std::memcmp(row + 3 * start, lastRow + 3 * start, 3 * size_t(end - start)) == 0)
          continue;
        const unsigned char* pixel = row + 3 * start;
        for (int32_t x = start; x < end; ++x, pixel += 3) {
          const uint32_t place = uint32_t(y) * uint32_t(width) + uint32_t(x);
          // As Dib24View::get reads it.
          const uint32_t shown = pixel[0] * 65536u + pixel[1] * 256u + pixel[2];
          int32_t& first = map.firstB[place];
          if (shown == place) {
            if (first != never) {
              map.refusal = "it is not monotone: pixel " + at(x, y) + " shows B at progress " +
                            progressText(first, steps) + " and A again at " +
                            progressText(step, steps);
              return map;
            }
          } else if (shown == (place | kFromB)) {
            if (first == never) first = step;
          } else if (strays.size() < kStraysKept) {
            strays.push_back({x, y, shown});
          }
        }
      }
    }
    if (!strays.empty()) {
      map.refusal = strayReason(strays, width, pixels, progressText(step, steps));
      return map;
    }
    lastOutput = std::move(output);  // unlocks the frame before, which the next line frees
    lastHandle = std::move(handle);
  }
  return map;
}

bool revealsPurely(const PluginLibrary& library, uint32_t index) {
  const uint32_t flags = library.api().piFlags(index);
  if (!(flags & PI_CAP_PICTURE) || (flags & PI_CAP_ONE_INPUT)) return false;
  try {
    Instance instance(library, index, PI_PICTURE);
    return traceReveal(instance, kProbeWidth, kProbeHeight, kProbeSteps).refusal.empty();
  } catch (const HostError&) {
    return false;
  }
}

std::vector<uint16_t> revealLevels(const RevealMap& map) {
  const int32_t scale = 65536 / map.steps;
  std::vector<uint16_t> levels(map.firstB.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const int32_t first = map.firstB[i];
    levels[i] = first >= map.steps ? uint16_t(65535) : uint16_t(first * scale);
  }
  return levels;
}

std::vector<uint8_t> pgm16(int32_t width, int32_t height, const std::vector<uint16_t>& levels) {
  const std::string header =
      "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n65535\n";
  std::vector<uint8_t> file(header.begin(), header.end());
  file.reserve(header.size() + 2 * levels.size());
  for (uint16_t level : levels) {
    file.push_back(uint8_t(level >> 8));
    file.push_back(uint8_t(level & 0xFF));
  }
  return file;
}

}  // namespace host
