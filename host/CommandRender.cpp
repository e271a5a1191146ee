// vtrhost render: one transition from picture A to picture B (or from one
// picture sequence to another), every frame written as a numbered picture
// or into a Y4M stream.
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Commands.h"
#include "DefaultPictures.h"
#include "Effects.h"
#include "Flags.h"
#include "Images.h"
#include "Interrupt.h"
#include "NumberedName.h"
#include "PictureRun.h"
#include "Y4m.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kMostFrames = 1000000;

struct RenderRequest {
  std::string library, effect;
  std::vector<std::string> inputs;  // none, A alone (an effect that reads one input), or A and B
  int32_t frames = 25;
  std::vector<std::string> settings;  // --set KEY=VALUE, in order
  std::optional<std::string> settingsFile;
  std::optional<std::string> output;
  Chroma chroma = Chroma::k420;
  std::optional<std::pair<int32_t, int32_t>> size;  // of the built-in pictures
  int32_t threads = 1;  // writing the frames; 1: all on the rendering thread
  bool asIs = false;    // BMPs go to the effect at the depth they have
};

int32_t defaultThreads() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : int32_t(std::min(cores, 64u));
}

RenderRequest parseRequest(const Arguments& arguments) {
  RenderRequest request;
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() < 2) throw UsageError("render takes a library and an effect");
  if (operands.size() > 4) {
    std::string extra;
    for (size_t i = 4; i < operands.size(); ++i)
      extra += (extra.empty() ? "\"" : ", \"") + operands[i] + "\"";
    throw UsageError("render takes at most two pictures, A and B: " + extra +
                     (operands.size() == 5 ? " would be a third" : " would be more"));
  }
  request.library = operands[0];
  request.effect = operands[1];
  request.inputs.assign(operands.begin() + 2, operands.end());
  request.output = arguments.value("--output");
  if (auto frames = arguments.value("--frames"))
    request.frames = parseCount(*frames, "--frames", kMostFrames);
  request.settings = arguments.values("--set");
  request.settingsFile = arguments.value("--settings");
  if (auto chroma = arguments.value("--chroma")) {
    if (*chroma == "420")
      request.chroma = Chroma::k420;
    else if (*chroma == "444")
      request.chroma = Chroma::k444;
    else
      throw UsageError("--chroma takes 420 or 444, not \"" + *chroma + "\"");
  }
  if (auto size = arguments.value("--size")) request.size = parseSize(*size, 16384);
  request.asIs = arguments.has("--as-is");
  request.threads = defaultThreads();
  if (auto threads = arguments.value("--threads"))
    request.threads = parseCount(*threads, "--threads", 64);
  if (request.size && !request.inputs.empty())
    throw UsageError("--size is for the built-in pictures; A and B have their own size");
  return request;
}

// ---- inputs -----------------------------------------------------------------

// Picture A or B: one picture for every frame, or a numbered sequence with
// one picture per frame.
class PictureSource {
 public:
  PictureSource(Picture picture, std::string name)
      : picture_(std::move(picture)), name_(std::move(name)) {}

  // A sequence numbered from 0 or 1 (whichever exists) with a picture for
  // each of `frames` frames; checked before anything is rendered.
  PictureSource(const NumberedName& pattern, int32_t frames, bool asIs)
      : pattern_(pattern), asIs_(asIs) {
    first_ = fs::exists(pattern.at(0)) ? 0 : 1;
    if (!fs::exists(pattern.at(first_)))
      throw HostError(pattern.pattern() + ": no pictures (looked for " + pattern.at(0) + " and " +
                      pattern.at(1) + ")");
    for (int32_t frame = 0; frame < frames; ++frame)
      if (!fs::exists(pattern.at(first_ + frame)))
        throw HostError(pattern.pattern() + ": no picture " + pattern.at(first_ + frame) +
                        " for frame " + std::to_string(frame) + " (the render has " +
                        std::to_string(frames) + " frames)");
    load(0);
  }

  bool isSequence() const { return pattern_.has_value(); }
  const Picture& picture() const { return picture_; }
  const std::string& name() const { return name_; }

  // Makes the picture of `frame` current.
  void load(int32_t frame) {
    if (!pattern_) return;
    name_ = pattern_->at(first_ + frame);
    picture_ = readPicture(name_);
    if (!asIs_) picture_ = to24Bits(std::move(picture_), name_);
  }

 private:
  Picture picture_;
  std::string name_;
  std::optional<NumberedName> pattern_;
  bool asIs_ = false;
  int32_t first_ = 0;
};

// Pictures of other depths are converted to 24 bits once, as they are
// read, unless `asIs`.
PictureSource openSource(const std::string& nameOrPattern, int32_t frames, bool asIs) {
  if (auto pattern = NumberedName::parse(nameOrPattern); pattern && !fs::exists(nameOrPattern))
    return PictureSource(*pattern, frames, asIs);
  Picture picture = readPicture(nameOrPattern);
  if (!asIs) picture = to24Bits(std::move(picture), nameOrPattern);
  return PictureSource(std::move(picture), nameOrPattern);
}

std::string sizeText(const Picture& picture) {
  return std::to_string(picture.width()) + " x " + std::to_string(picture.height());
}

void checkSameSize(const PictureSource& a, const PictureSource& b) {
  if (a.picture().width() != b.picture().width() || a.picture().height() != b.picture().height())
    throw HostError("picture A (" + a.name() + ") is " + sizeText(a.picture()) +
                    " pixels but picture B (" + b.name() + ") is " + sizeText(b.picture()) +
                    ": A and B must have the same size");
}

// ---- outputs ----------------------------------------------------------------

// Where the frames go: numbered picture files, or a Y4M stream on stdout.
class FrameOutput {
 public:
  // What a frame becomes before it is written out, if anything.
  struct Prepared {
    virtual ~Prepared() = default;
  };
  virtual ~FrameOutput() = default;
  // The work of a frame that does not depend on the others (conversion,
  // encoding): safe to run for several frames at once on other threads.
  virtual std::unique_ptr<Prepared> prepare(int32_t frame, const void* dib) = 0;
  // Completes a prepared frame; called in frame order on one thread.
  virtual void commit(int32_t frame, std::unique_ptr<Prepared> prepared) = 0;
  // runBands(count, band) calls band(0 .. count - 1), on several threads at
  // once, and returns when every one is done.
  using BandRunner = std::function<void(int32_t count, const std::function<void(int32_t)>& band)>;
  // Outputs whose preparation of one frame splits into bands prepare each
  // frame with every thread in turn, instead of several frames at once: a
  // frame in flight is a block of fresh memory, whose first use costs more
  // than a cheap preparation saves.
  virtual bool preparesInBands() const { return false; }
  virtual std::unique_ptr<Prepared> prepareInBands(int32_t frame, const void* dib, int32_t,
                                                   const BandRunner&) {
    return prepare(frame, dib);
  }
  // After the last frame: throws HostError when the output is not complete.
  virtual void finish() {}
  // Takes back what this run wrote, after a failure; answers what it did.
  virtual std::string abandon() = 0;
  virtual std::string summary() const = 0;
};

class FrameFiles : public FrameOutput {
 public:
  explicit FrameFiles(const NumberedName& pattern) : pattern_(pattern) {
    fs::path folder = fs::path(pattern.at(0)).parent_path();
    // Remember the folders this run makes, innermost last, to take them back.
    for (fs::path f = folder; !f.empty() && !fs::exists(f); f = f.parent_path())
      createdFolders_.insert(createdFolders_.begin(), f);
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (error)
      throw HostError("cannot make the folder " + folder.string() + ": " + error.message());
  }

  // Each frame goes to a file of its own, so the whole of it is done in
  // prepare; a frame written ahead of a failure is removed with the others.
  std::unique_ptr<Prepared> prepare(int32_t frame, const void* dib) override {
    std::string path = pattern_.at(frame);
    writePicture(path, dib);  // a failed write leaves what was there
    std::lock_guard<std::mutex> guard(mutex_);
    done_.push_back(path);
    return nullptr;
  }

  void commit(int32_t frame, std::unique_ptr<Prepared>) override {
    written_.push_back(pattern_.at(frame));
  }

  std::string abandon() override {
    std::error_code error;
    // A frame written into a device or FIFO is not ours to remove.
    for (const std::string& path : done_)
      if (fs::is_regular_file(fs::symlink_status(path, error))) fs::remove(path, error);
    for (auto f = createdFolders_.rbegin(); f != createdFolders_.rend(); ++f)
      if (fs::is_empty(*f, error)) fs::remove(*f, error);
    std::string what = written_.empty()
                           ? ""
                           : "; removed the " + std::to_string(written_.size()) +
                                 (written_.size() == 1 ? " frame" : " frames") + " already written";
    written_.clear();
    done_.clear();
    return what;
  }

  std::string summary() const override {
    if (written_.empty()) return "no frames written";
    return "wrote " + std::to_string(written_.size()) + " frames: " + written_.front() +
           (written_.size() > 1 ? " to " + written_.back() : "");
  }

 private:
  NumberedName pattern_;
  std::mutex mutex_;
  std::vector<std::string> done_;     // every file written, in any order
  std::vector<std::string> written_;  // the frames complete, in order
  std::vector<fs::path> createdFolders_;
};

class Y4mStdout : public FrameOutput {
 public:
  explicit Y4mStdout(Chroma chroma) : writer_(stdout, chroma) {}

  std::unique_ptr<Prepared> prepare(int32_t, const void* dib) override {
    auto prepared = converted();
    writer_.convert(dib, prepared->frame);
    return prepared;
  }

  // The conversion of a frame is quick beside the first use of the memory
  // of another frame in flight: a frame is converted in bands of rows.
  bool preparesInBands() const override { return true; }
  std::unique_ptr<Prepared> prepareInBands(int32_t, const void* dib, int32_t bands,
                                           const BandRunner& runBands) override {
    auto prepared = converted();
    writer_.shape(dib, prepared->frame, bands);
    Y4mFrame& frame = prepared->frame;
    runBands(bands, [&](int32_t band) { writer_.convertBand(dib, frame, band, bands); });
    return prepared;
  }

  void commit(int32_t, std::unique_ptr<Prepared> prepared) override {
    auto& converted = static_cast<Converted&>(*prepared);
    writer_.put(converted.frame);
    ++frames_;
    std::lock_guard<std::mutex> guard(mutex_);
    spare_.push_back(std::move(converted.frame));
  }
  void finish() override { writer_.finish(); }
  std::string abandon() override {
    std::fflush(stdout);
    return "; the stream stops after " + std::to_string(frames_) + " frames";
  }
  std::string summary() const override { return ""; }

 private:
  struct Converted : Prepared {
    Y4mFrame frame;
  };
  // A frame to convert into: the planes of frames already written are used
  // again.
  std::unique_ptr<Converted> converted() {
    auto prepared = std::make_unique<Converted>();
    std::lock_guard<std::mutex> guard(mutex_);
    if (!spare_.empty()) {
      prepared->frame = std::move(spare_.back());
      spare_.pop_back();
    }
    return prepared;
  }
  Y4mWriter writer_;
  int32_t frames_ = 0;
  std::mutex mutex_;
  std::vector<Y4mFrame> spare_;
};

std::unique_ptr<FrameOutput> openOutput(const RenderRequest& request) {
  if (*request.output == "-") {
    if (isatty(STDOUT_FILENO))
      throw UsageError("-o - writes a Y4M stream to stdout: redirect it to a file or a program");
    return std::make_unique<Y4mStdout>(request.chroma);
  }
  std::optional<NumberedName> pattern = NumberedName::parse(*request.output);
  if (!pattern)
    throw UsageError("OUT must hold one frame number such as %03d (out/%03d.png), not \"" +
                     *request.output + "\"");
  if (!isWritablePictureName(*request.output))
    throw UsageError("OUT must end in .png or .bmp, not \"" + *request.output + "\"");
  return std::make_unique<FrameFiles>(*pattern);
}

// "[##########          ] 12/25" on stderr, for a person watching.
class ProgressBar {
 public:
  explicit ProgressBar(int32_t total) : total_(total), shown_(isatty(STDERR_FILENO)) {}
  ~ProgressBar() {
    if (shown_) std::fprintf(stderr, "\r%*s\r", 48, "");
  }
  void show(int32_t done) const {
    if (!shown_) return;
    const int32_t width = 30;
    int32_t filled = int32_t(int64_t(done) * width / total_);
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(width - filled), ' ').c_str(), done, total_);
    std::fflush(stderr);
  }

 private:
  int32_t total_;
  bool shown_;
};

// ---- the run ----------------------------------------------------------------

// Worker threads taking jobs first come, first served.
class WorkerPool {
 public:
  explicit WorkerPool(int32_t threads) {
    for (int32_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  std::future<void> submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
      std::lock_guard<std::mutex> guard(mutex_);
      jobs_.push_back(std::move(task));
    }
    ready_.notify_one();
    return done;
  }

 private:
  void work() {
    for (;;) {
      std::packaged_task<void()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        task = std::move(jobs_.front());
        jobs_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The effect renders every frame on this thread, one after the other on
// its one instance; with more than one thread the frames are prepared for
// the output on a pool beside it (or, for an output that prepares in
// bands, each frame by this thread and the pool together) and committed in
// frame order, so that the output is the same whatever the number of
// threads.
class FrameWriter {
 public:
  FrameWriter(FrameOutput& output, int32_t threads) : output_(output), threads_(threads) {
    if (threads > 1) {
      // The rendering thread takes the first band itself.
      pool_.emplace(output.preparesInBands() ? threads - 1 : threads);
      mostPending_ = size_t(threads) + 1;
    }
  }
  ~FrameWriter() { settle(); }

  void write(int32_t frame, DibLib::DibHandle handle, std::unique_ptr<OutputDib> dib) {
    if (!pool_) {
      output_.commit(frame, output_.prepare(frame, dib->dib()));
      return;
    }
    if (output_.preparesInBands()) {
      output_.commit(frame, output_.prepareInBands(frame, dib->dib(), threads_,
                                                   [this](int32_t count, const std::function<void(int32_t)>& band) {
                                                     runBands(count, band);
                                                   }));
      return;
    }
    auto pending = std::make_unique<Pending>();
    pending->frame = frame;
    pending->handle = std::move(handle);
    pending->dib = std::move(dib);
    Pending* job = pending.get();
    pending->done = pool_->submit(
        [this, job] { job->prepared = output_.prepare(job->frame, job->dib->dib()); });
    pending_.push_back(std::move(pending));
    while (pending_.size() > mostPending_) commitFirst();
  }

  // Commits every frame still pending.
  void finish() {
    while (!pending_.empty()) commitFirst();
  }

  // After the effect failed: commits the frames before it as one thread
  // would have, up to the first that fails in its turn.  After a signal
  // nothing more is committed.
  void finishBeforeFailure() {
    try {
      if (!outputFailed_ && !interruptSignal()) finish();
    } catch (const std::exception&) {
      settle();
    }
  }

 private:
  // Band 0 here, the others on the pool; returns when all are done, with
  // what the first failing one threw.
  void runBands(int32_t count, const std::function<void(int32_t)>& band) {
    std::vector<std::future<void>> others;
    for (int32_t k = 1; k < count; ++k) others.push_back(pool_->submit([&band, k] { band(k); }));
    std::exception_ptr failure;
    try {
      if (count > 0) band(0);
    } catch (...) {
      failure = std::current_exception();
    }
    for (std::future<void>& other : others) {
      try {
        other.get();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
  }

  struct Pending {
    int32_t frame = 0;
    DibLib::DibHandle handle;
    std::unique_ptr<OutputDib> dib;
    std::unique_ptr<FrameOutput::Prepared> prepared;
    std::future<void> done;
  };

  void commitFirst() {
    std::unique_ptr<Pending> first = std::move(pending_.front());
    pending_.pop_front();
    try {
      first->done.get();  // rethrows what the preparation threw
      first->dib.reset();
      output_.commit(first->frame, std::move(first->prepared));
    } catch (...) {
      outputFailed_ = true;
      throw;
    }
  }

  // After a failure: waits for every job in flight, whose frames are
  // dropped (the output takes them back when it is abandoned).
  void settle() {
    for (auto& pending : pending_)
      if (pending->done.valid()) pending->done.wait();
    pending_.clear();
  }

  FrameOutput& output_;
  int32_t threads_;
  std::optional<WorkerPool> pool_;
  size_t mostPending_ = 0;
  bool outputFailed_ = false;
  std::deque<std::unique_ptr<Pending>> pending_;
};

void renderInto(FrameWriter& writer, PictureRun& run, const std::string& effect, int32_t frames,
                PictureSource& a, PictureSource& b, const ProgressBar& progress, int32_t& reached);

// `reached`: the frame under way, for a message.
void renderFrames(const Instance& instance, const std::string& effect, int32_t frames,
                  PictureSource& a, PictureSource& b, FrameOutput& output, int32_t threads,
                  int32_t& reached) {
  ProgressBar progress(frames);
  PictureRun run(instance, frames, a.picture().dib(), b.picture().dib());
  FrameWriter writer(output, threads);
  try {
    renderInto(writer, run, effect, frames, a, b, progress, reached);
  } catch (const std::exception&) {
    writer.finishBeforeFailure();
    throw;
  }
  writer.finish();
}

void renderInto(FrameWriter& writer, PictureRun& run, const std::string& effect, int32_t frames,
                PictureSource& a, PictureSource& b, const ProgressBar& progress, int32_t& reached) {
  for (int32_t frame = 0; frame < frames; ++frame) {
    reached = frame;
    checkInterrupt();
    if (frame > 0 && (a.isSequence() || b.isSequence())) {
      a.load(frame);
      b.load(frame);
      checkSameSize(a, b);
      run.setPictures(a.picture().dib(), b.picture().dib());
    }
    DibLib::DibHandle handle = run.next();
    std::string which = "frame " + std::to_string(frame) + " of " + std::to_string(frames);
    if (!handle) throw HostError("the effect \"" + effect + "\" refused " + which);
    auto dib = std::make_unique<OutputDib>(handle.get());
    if (!*dib)
      throw HostError("the effect \"" + effect + "\" gave no 24-bit picture for " + which);
    writer.write(frame, std::move(handle), std::move(dib));
    progress.show(frame + 1);
  }
}

int render(const Arguments& arguments) {
  RenderRequest request = parseRequest(arguments);
  PluginLibrary library(request.library);
  uint32_t index = findEffect(library, request.effect);
  EffectUse use(library, index);
  std::string effect = effectName(library, index);
  uint32_t flags = library.api().piFlags(index);
  if (!(flags & PI_CAP_PICTURE))
    throw HostError("the effect \"" + effect + "\" is not a picture effect (flags " +
                    describeFlags(flags) + ")");

  std::optional<PictureSource> a, b;
  if (request.inputs.empty()) {
    auto [width, height] = request.size.value_or(std::pair{kDefaultWidth, kDefaultHeight});
    a.emplace(defaultPicture('A', width, height), "built-in A");
    b.emplace(defaultPicture('B', width, height), "built-in B");
  } else {
    // An effect that reads one input (crop, fade in, fade out) may be given
    // A alone; it is handed over as B too.
    if (request.inputs.size() == 1 && !(flags & PI_CAP_ONE_INPUT))
      throw HostError("the effect \"" + effect + "\" needs two pictures, A and B");
    a.emplace(openSource(request.inputs[0], request.frames, request.asIs));
    b.emplace(openSource(request.inputs.back(), request.frames, request.asIs));
  }
  checkSameSize(*a, *b);

  Instance instance(library, index, PI_PICTURE);
  if (request.settingsFile) instance.loadSettingsFile(*request.settingsFile);
  for (const std::string& setting : request.settings) instance.set(setting);

  std::unique_ptr<FrameOutput> output = openOutput(request);
  int32_t reached = 0;
  // Wherever the signal is noticed (between frames, or as a frame's file
  // was to be put in place), the message tells the frame the run was at.
  auto interrupted = [&](int signal) {
    const std::string where =
        reached == request.frames
            ? "after the last frame"
            : "at frame " + std::to_string(reached) + " of " + std::to_string(request.frames);
    return Interrupted(signal, where + output->abandon());
  };
  try {
    renderFrames(instance, effect, request.frames, *a, *b, *output, request.threads, reached);
    reached = request.frames;
    checkInterrupt();
    output->finish();
  } catch (const Interrupted& error) {
    throw interrupted(error.signal);
  } catch (const std::exception& error) {
    if (int signal = interruptSignal()) throw interrupted(signal);  // a write it cut short
    throw HostError(error.what() + output->abandon());
  }
  std::string summary = output->summary();
  if (!summary.empty()) std::printf("%s\n", summary.c_str());
  return 0;
}

constexpr Option kRenderOptions[] = {
    {"--output", "-o", "OUT",
     "where the frames go: numbered pictures (out/%03d.png or out/%03d.bmp, from 0; the folder is "
     "made when missing), or - for a Y4M stream on stdout",
     OptionUse::kRequired},
    {"--frames", nullptr, "N", "the length of the transition in frames (default 25)"},
    {"--set", nullptr, "KEY=VALUE", "one setting of the effect, after those of --settings",
     OptionUse::kRepeated},
    {"--settings", nullptr, "FILE", "a file of KEY=VALUE lines (# starts a comment)"},
    {"--size", nullptr, "WxH", "the size of the built-in pictures (default 320x240)"},
    {"--chroma", nullptr, "420|444", "the chroma sampling of a Y4M stream (default 420)"},
    {"--as-is", nullptr, nullptr,
     "hand BMPs of other depths to the effect as they are, instead of converting them to 24 bits "
     "once when they are read"},
    {"--threads", nullptr, "N",
     "threads that encode the PNG or BMP frames beside the effect, or convert each Y4M frame in "
     "bands of rows, written in frame order "
     "(default: the machine's cores; 1 does everything on one thread)"},
};

}  // namespace

const Command kRenderCommand{
    "render", "LIB EFFECT [A [B]]", kRenderOptions,
    "Renders the transition from picture A to picture B. A and B are BMP files of any depth "
    "(converted to 24 bits as they are read, unless --as-is), "
    "PNG or JPEG files of one size, or numbered sequences (a/%04d.png, one picture per frame); "
    "without them the built-in pictures are used. An effect that reads one input (crop, fade in, "
    "fade out) may be given A alone.",
    &render};

}  // namespace host
