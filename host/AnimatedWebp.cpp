/*
 * Turns a series of 24-bit DIB frames into one looping animated WebP file, using libwebp's
 * animation encoder. The constructor checks the canvas size, sets up the encoder and sizes a
 * buffer for one frame's packed rows. Each add checks a frame against the canvas, copies its rows
 * into that buffer, imports them as a WebP picture and passes it to the encoder at the running
 * timestamp. finish closes the last frame, assembles the file and returns its bytes. add after
 * finish, or a second finish, throws std::logic_error.
 */
#include "AnimatedWebp.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <climits>
#include <cstring>
#include <string>

#include "Images.h"
#include "PluginLibrary.h"

namespace host {

void AnimatedWebp::Deleter::operator()(WebPAnimEncoder* encoder) const {
  WebPAnimEncoderDelete(encoder);
}

AnimatedWebp::AnimatedWebp(int32_t width, int32_t height, const Options& options)
    : width_(width), height_(height), options_(options) {
  if (width < 1 || height < 1 || width > WEBP_MAX_DIMENSION || height > WEBP_MAX_DIMENSION)
    throw HostError("an animated WebP picture cannot be " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels (1 to " + std::to_string(WEBP_MAX_DIMENSION) +
                    " each way)");
  WebPAnimEncoderOptions encoderOptions;
  if (!WebPAnimEncoderOptionsInit(&encoderOptions))
    throw HostError("the WebP library is not the version vtrhost was built with");
  encoderOptions.anim_params.loop_count = 0;  // for ever
  // Every byte of the background is 0xFF, so it is white and fully opaque whatever order the
  // channels are packed in.
  encoderOptions.anim_params.bgcolor = 0xFFFFFFFF;
  encoder_.reset(WebPAnimEncoderNew(width, height, &encoderOptions));
  if (!encoder_) throw HostError("cannot make a WebP encoder: out of memory");
  // Three bytes per pixel with no row padding, so the row stride given to the importer is width *
  // 3.
  rgb_.resize(size_t(width) * height * 3);
}

AnimatedWebp::~AnimatedWebp() = default;

void AnimatedWebp::add(const void* dib24, int32_t durationMs) {
  if (finished_) throw std::logic_error("AnimatedWebp::add after finish");
  const DibLib::DibHeader header = DibLib::readHeader(dib24);
  if (header.biBitCount != 24 || header.biCompression != 0)
    throw HostError("a frame of the animation is no 24-bit picture");
  DibLib::Dib24View view(dib24);
  if (header.biWidth != width_ || header.biHeight != height_)
    throw HostError("a frame of the animation is " + std::to_string(header.biWidth) + " x " +
                    std::to_string(header.biHeight) + " pixels, not " + std::to_string(width_) +
                    " x " + std::to_string(height_));
  // timestamp_ is 64-bit, so this sum cannot overflow. Keeping it within INT_MAX keeps the int
  // casts of timestamp_ exact.
  if (durationMs < 1 || timestamp_ + durationMs > INT_MAX)
    throw HostError("a frame of the animation cannot last " + std::to_string(durationMs) + " ms");
  // The rows of a DIB are stored bottom-up, as blue, green, red.
  for (int32_t y = 0; y < height_; ++y)
    std::memcpy(&rgb_[size_t(y) * width_ * 3], view.row(y), size_t(width_) * 3);

  WebPConfig config;
  if (!WebPConfigInit(&config))
    throw HostError("the WebP library is not the version vtrhost was built with");
  config.lossless = options_.lossless ? 1 : 0;
  config.method = options_.method;
  config.quality = options_.quality;
  WebPPicture picture;
  if (!WebPPictureInit(&picture))
    throw HostError("the WebP library is not the version vtrhost was built with");
  picture.width = width_;
  picture.height = height_;
  picture.use_argb = 1;
  // Frees the picture's pixel memory on every way out of add, including the throws below.
  struct Freer {
    WebPPicture* picture;
    ~Freer() { WebPPictureFree(picture); }
  } freer{&picture};
  // The bytes keep the DIB's blue, green, red order, which is the order WebPPictureImportBGR
  // reads.
  if (!WebPPictureImportBGR(&picture, rgb_.data(), width_ * 3))
    throw HostError("cannot hand a frame to the WebP encoder: out of memory");
  // A frame's timestamp is where it starts. With durations 700, 40 and 700, the frames go in at 0,
  // 700 and 740, and finish closes the last one at 1440.
  if (!WebPAnimEncoderAdd(encoder_.get(), &picture, int(timestamp_), &config))
    throw HostError(std::string("the WebP encoder refused a frame: ") +
                    WebPAnimEncoderGetError(encoder_.get()));
  timestamp_ += durationMs;
}

std::vector<uint8_t> AnimatedWebp::finish() {
  if (finished_) throw std::logic_error("AnimatedWebp::finish called twice");
  // Set before the encoder runs, so a finish that throws still refuses any later add or finish.
  finished_ = true;
  // The end of the last frame.
  if (!WebPAnimEncoderAdd(encoder_.get(), nullptr, int(timestamp_), nullptr))
    throw HostError(std::string("the WebP encoder failed: ") +
                    WebPAnimEncoderGetError(encoder_.get()));
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder_.get(), &data))
    throw HostError(std::string("the WebP encoder failed: ") +
                    WebPAnimEncoderGetError(encoder_.get()));
  std::vector<uint8_t> file(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return file;
}

}  // namespace host
