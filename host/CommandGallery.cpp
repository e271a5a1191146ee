// vtrhost gallery: a static page showing every effect of a library, each
// with an animated preview, its icons, its dialog, its flags and settings.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "AnimatedWebp.h"
#include "Commands.h"
#include "DefaultPictures.h"
#include "DialogPicture.h"
#include "EffectIcons.h"
#include "Effects.h"
#include "GalleryPage.h"
#include "Images.h"
#include "Interrupt.h"
#include "OutputFile.h"
#include "PictureRun.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Example: 25 frames last 700 + 23 × 40 + 700 = 2320 ms. A single frame is both first and last, so
// it lasts 700.
constexpr int32_t kFrameMs = 40;  // 25 frames a second
constexpr int32_t kHoldMs = 700;  // the first and the last frame stay a while
// Upper bounds passed to parseCount and parseSize for --frames and for each side of --size.
constexpr int32_t kMostFrames = 500;
constexpr int32_t kLargestSide = 4096;

struct GalleryRequest {
  std::string library;
  fs::path folder;
  // Used when --size or --frames is absent.
  int32_t width = 320, height = 180;
  int32_t frames = 25;
};

GalleryRequest parseRequest(const Arguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.size() != 1) throw UsageError("gallery takes one library");
  GalleryRequest request;
  request.library = operands[0];
  request.folder = *arguments.value("--output");
  if (request.folder.empty()) throw UsageError("-o needs a folder name");
  if (auto size = arguments.value("--size"))
    std::tie(request.width, request.height) = parseSize(*size, kLargestSide);
  if (auto frames = arguments.value("--frames"))
    request.frames = parseCount(*frames, "--frames", kMostFrames);
  return request;
}

// The folder made when missing, and tried with a file of our own, so that a
// folder we cannot write into is told before anything is rendered.
void prepareFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw HostError("cannot make the folder " + folder.string() + ": " + error.message());
  if (!fs::is_directory(folder, error))
    throw HostError("cannot write into " + folder.string() + ": it is not a folder");
  // mkstemp fills in the Xs and creates the file, which proves write access; the file is removed
  // straight away.
  std::string probe = (folder / ".vtrhost-gallery-XXXXXX").string();
  int descriptor = mkstemp(probe.data());
  if (descriptor < 0)
    throw HostError("cannot write into the folder " + folder.string() + ": " +
                    std::strerror(errno));
  close(descriptor);
  unlink(probe.c_str());
}

// "libsweepkit.so" -> "sweepkit": the library's name on the page and the
// folder of its cards' files (letters, digits, '-' and '_' only).
std::string libraryStem(const std::string& path) {
  std::string stem = fs::path(path).stem().string();
  // A bare "lib" is kept as it is, so this step never empties the stem.
  if (stem.starts_with("lib") && stem.size() > 3) stem.erase(0, 3);
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '-';
  return stem.empty() ? "effects" : stem;
}

// What is shown on stderr while the cards are made: a bar redrawn in place
// on a terminal, otherwise one plain line per effect.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), terminal_(isatty(STDERR_FILENO)) {}
  // Clearing on destruction leaves no half-drawn bar before the summary lines.
  ~Progress() { clear(); }

  void start(size_t done, const std::string& name) {
    // The count shown is 1-based, while done, which fills the bar, counts effects finished. With
    // 40 in all and 10 done, it shows 11/40 and 10 × 30 / 40 = 7 marks.
    std::string count = std::to_string(done + 1) + "/" + std::to_string(total_);
    if (!terminal_) {
      std::fprintf(stderr, "vtrhost gallery: %s %s\n", count.c_str(), name.c_str());
      return;
    }
    const size_t width = 30;
    size_t filled = total_ ? done * width / total_ : 0;
    std::string line = "[" + std::string(filled, '#') + std::string(width - filled, ' ') + "] " +
                       count + " " + name;
    // Spaces cover whatever a longer earlier line left on the screen.
    std::string padding(shown_ > line.size() ? shown_ - line.size() : 0, ' ');
    std::fprintf(stderr, "\r%s%s", line.c_str(), padding.c_str());
    std::fflush(stderr);
    shown_ = line.size();
  }

  // A problem with one effect, on a line of its own.
  void warn(const std::string& name, const std::string& what) {
    // The bar is wiped first so the warning starts at the beginning of the line; the next start
    // draws the bar again.
    clear();
    std::fprintf(stderr, "vtrhost gallery: %s: %s\n", name.c_str(), what.c_str());
  }

 private:
  void clear() {
    if (!terminal_ || shown_ == 0) return;
    std::fprintf(stderr, "\r%s\r", std::string(shown_, ' ').c_str());
    std::fflush(stderr);
    shown_ = 0;
  }

  size_t total_;
  bool terminal_;
  size_t shown_ = 0;  // columns of the bar on the screen
};

// Makes one gallery card per effect: its settings, instance name, icon files, preview and dialog
// picture, all written under request.folder/stem. It counts each problem it warns about. It holds
// references to the library, request and progress, which must outlive it.
class CardMaker {
 public:
  CardMaker(const PluginLibrary& library, const GalleryRequest& request, const std::string& stem,
            Progress& progress)
      : library_(library),
        request_(request),
        stem_(stem),
        progress_(progress),
        a_(defaultPicture('A', request.width, request.height)),
        b_(defaultPicture('B', request.width, request.height)) {}

  GalleryCard make(uint32_t index);
  int problems() const { return problems_; }

 private:
  // "sweepkit/09/preview.webp": relative to the page.
  std::string relative(uint32_t index, const std::string& file) const {
    char number[16];
    // At least two digits: index 9 gives "09" and 123 gives "123".
    std::snprintf(number, sizeof number, "%02u", index);
    return stem_ + "/" + number + "/" + file;
  }
  std::string path(const std::string& relative) const {
    return (request_.folder / relative).string();
  }
  void warn(const GalleryCard& card, const std::string& what) {
    progress_.warn(card.name, what);
    ++problems_;
  }

  void addIcons(GalleryCard& card);
  void addPreview(GalleryCard& card);
  void addDialog(GalleryCard& card);

  const PluginLibrary& library_;
  const GalleryRequest& request_;
  std::string stem_;
  Progress& progress_;
  Picture a_, b_;
  int problems_ = 0;
};

GalleryCard CardMaker::make(uint32_t index) {
  GalleryCard card;
  card.index = index;
  EffectUse use(library_, index);
  card.name = effectName(library_, index);
  card.flags = library_.api().piFlags(index);
  // index doubles as the count of effects done, since gallery makes the cards in order from 0.
  progress_.start(index, card.name);
  for (const VtrSettingRow& row : library_.settingRows(index)) {
    std::string key = row.key ? row.key : "";
    // A key such as "Speed=" is shown as "Speed".
    if (key.ends_with('=')) key.pop_back();
    card.settings.push_back(
        {key, row.defaultValue, row.minimum, row.maximum, row.help ? row.help : ""});
  }
  // If the instance cannot be made, only the instance name stays empty; this is not counted as a
  // problem.
  try {
    Instance instance(library_, index, card.flags & PI_CAP_PICTURE ? PI_PICTURE : PI_SOUND);
    card.instanceName = instance.name();
  } catch (const HostError&) {
  }
  addIcons(card);
  addPreview(card);
  addDialog(card);
  return card;
}

void CardMaker::addIcons(GalleryCard& card) {
  std::array<Picture, kIconCount> icons = effectIcons(library_, card.index);
  int missing = 0;
  for (size_t i = 0; i < icons.size(); ++i) {
    if (!icons[i]) {
      ++missing;
      continue;
    }
    std::string file = relative(card.index, "icon-" + std::to_string(i) + ".png");
    writePng(path(file), icons[i].dib());
    card.icons[i] = {file, icons[i].width(), icons[i].height()};
  }
  // One warning for the card, however many icons are missing.
  if (missing) warn(card, "the library answered no icon for " + std::to_string(missing) + " of 9");
}

void CardMaker::addPreview(GalleryCard& card) {
  // Sound effects get a note but no warning and add no problem.
  if (!(card.flags & PI_CAP_PICTURE)) {
    card.previewNote = "a sound effect: no picture to show";
    return;
  }
  // An effect that reads one input (crop, fade in, fade out) is shown on
  // picture A alone, which goes in as B too.
  const Picture& b = card.flags & PI_CAP_ONE_INPUT ? a_ : b_;
  const int32_t frames = request_.frames;
  try {
    // A fresh instance is made for the preview. The file is written only after every frame is
    // accepted, so card.preview is set only on success.
    Instance instance(library_, card.index, PI_PICTURE);
    PictureRun run(instance, frames, a_.dib(), b.dib());
    AnimatedWebp animation(request_.width, request_.height, {});
    for (int32_t frame = 0; frame < frames; ++frame) {
      checkInterrupt("at the preview of \"" + card.name + "\"");
      DibLib::DibHandle output = run.next();
      const std::string which = "frame " + std::to_string(frame) + " of " + std::to_string(frames);
      if (!output) throw HostError("the effect refused " + which);
      OutputDib dib(output.get());
      if (!dib) throw HostError("the effect gave no 24-bit picture for " + which);
      const bool held = frame == 0 || frame == frames - 1;
      animation.add(dib.dib(), held ? kHoldMs : kFrameMs);
    }
    std::vector<uint8_t> file = animation.finish();
    std::string name = relative(card.index, "preview.webp");
    writeOutputFile(path(name), file.data(), file.size());
    card.preview = {name, request_.width, request_.height};
  } catch (const HostError& error) {
    card.previewNote = std::string("no preview: ") + error.what();
    warn(card, card.previewNote);
  }
}

void CardMaker::addDialog(GalleryCard& card) {
  if (!(card.flags & PI_CAP_DIALOG)) {
    card.dialogNote = "no dialog";
    return;
  }
  // The dialog as it first shows, over the default settings.
  RgbPicture snapshot;
  std::string error;
  // A missing dialog picture counts as a problem, just like a failed preview.
  if (!dialogPicture(library_, card.index, {}, "", snapshot, error)) {
    card.dialogNote = "has a dialog; no picture of it: " + error;
    warn(card, card.dialogNote);
    return;
  }
  std::string file = relative(card.index, "dialog.png");
  writeRgbPng(path(file), snapshot);
  card.dialog = {file, snapshot.width, snapshot.height};
}

int gallery(const Arguments& arguments) {
  GalleryRequest request = parseRequest(arguments);
  PluginLibrary library(request.library);
  // The folder is tried after the library loads and before any effect runs.
  prepareFolder(request.folder);

  GalleryPage page;
  page.library = libraryStem(library.path());
  page.libraryPath = library.path();
  page.width = request.width;
  page.height = request.height;
  page.frames = request.frames;
  const uint32_t count = library.api().piCount();
  int problems = 0;
  {
    // Scoped so the progress bar is wiped before the summary is printed.
    Progress progress(count);
    CardMaker maker(library, request, page.library, progress);
    for (uint32_t index = 0; index < count; ++index) {
      checkInterrupt("at effect " + std::to_string(index) + " of " + std::to_string(count) +
                     "; the pictures of the effects before stay, the page is not written");
      page.cards.push_back(maker.make(index));
    }
    problems = maker.problems();
  }
  // The page is written only after every card has been made.
  const std::string html = galleryHtml(page);
  const std::string index = (request.folder / "index.html").string();
  writeOutputFile(index, html.data(), html.size());
  std::printf("wrote %s: %u effects of %s\n", index.c_str(), count, library.path().c_str());
  if (problems)
    std::fprintf(stderr, "vtrhost gallery: %d %s (above); their cards say what is missing\n",
                 problems, problems == 1 ? "problem" : "problems");
  // When there are problems the page is still complete, but the exit status is 1.
  return problems ? 1 : 0;
}

constexpr Option kGalleryOptions[] = {
    {"--output", "-o", "DIR",
     "the folder of the page: DIR/index.html, and the pictures in DIR/LIB/ (made when missing; "
     "other files in it are left alone)",
     OptionUse::kRequired},
    {"--size", nullptr, "WxH", "the size of the previews (default 320x180)"},
    {"--frames", nullptr, "N", "the frames of each preview, first to last (default 25)"},
};

}  // namespace

const Command kGalleryCommand{
    "gallery", "LIB", kGalleryOptions,
    "Writes a page that shows every effect of the library: its name, an animated preview on "
    "the built-in pictures (WebP, looping), its nine icons, its dialog, its flags and its "
    "settings with their defaults and ranges. Open DIR/index.html in a browser.",
    &gallery};

}  // namespace host
