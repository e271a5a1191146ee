// Animated WebP files made from 24-bit pictures: one frame after another,
// each shown for its own time, the whole looping.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct WebPAnimEncoder;

namespace host {

class AnimatedWebp {
 public:
  struct Options {
    bool lossless = true;  // wipes are hard-edged: kept exact, and small
    int method = 1;        // 0 (fast) to 6 (small)
    float quality = 50;    // lossy: the picture's quality; lossless: the effort
  };

  // A canvas of width x height pixels.  Throws HostError when the encoder
  // cannot be made (a size WebP cannot hold: more than 16383 either way).
  AnimatedWebp(int32_t width, int32_t height, const Options& options);
  ~AnimatedWebp();
  AnimatedWebp(const AnimatedWebp&) = delete;
  AnimatedWebp& operator=(const AnimatedWebp&) = delete;

  // Adds a frame shown for `durationMs`: a whole 24-bit packed DIB (as
  // OutputDib checks it) of the canvas's size; another depth or size
  // throws HostError.  A frame equal to the
  // one before it lengthens that frame instead.
  void add(const void* dib24, int32_t durationMs);
  // The file: every frame added, looping for ever.  Adds no more frames.
  std::vector<uint8_t> finish();

 private:
  struct Deleter {
    void operator()(WebPAnimEncoder* encoder) const;
  };
  std::unique_ptr<WebPAnimEncoder, Deleter> encoder_;
  int32_t width_, height_;
  Options options_;
  int64_t timestamp_ = 0;  // where the next frame starts, in ms
  bool finished_ = false;
  std::vector<uint8_t> rgb_;  // a frame's rows, top first
};

}  // namespace host
