// vtrhost gallery run as a user runs it: the page has one card per effect,
// every picture it shows is there and decodes, each preview shows the
// effect's own frames, the folder is handled with care, and a real browser
// opens the page without an error.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <map>
#include <regex>
#include <set>

#include "DefaultPictures.h"
#include "Effects.h"
#include "GalleryPage.h"
#include "Images.h"
#include "PluginLibrary.h"
#include "VtrhostRun.h"

namespace {

namespace fs = std::filesystem;
using hosttest::readPng;
using hosttest::readText;
using hosttest::RgbPicture;
using hosttest::runVtrhost;
using hosttest::TempFolder;

// Small and short, so that both libraries are done in a moment.
constexpr int32_t kWidth = 64, kHeight = 36, kFrames = 6;

// ---- reading the page and its files ------------------------------------------

struct Animation {
  int32_t width = 0, height = 0;
  uint32_t loopCount = 0;
  std::vector<std::vector<uint8_t>> frames;  // rows of red, green, blue, top first
  std::vector<int> durations;                // ms
};

Animation decodeWebp(const std::string& path) {
  std::string bytes = readText(path);
  WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) throw std::runtime_error("WebP version mismatch");
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) throw std::runtime_error("cannot decode " + path);
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  Animation animation;
  animation.width = int32_t(info.canvas_width);
  animation.height = int32_t(info.canvas_height);
  animation.loopCount = info.loop_count;
  int previous = 0;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &rgba, &timestamp)) {
      WebPAnimDecoderDelete(decoder);
      throw std::runtime_error("cannot decode a frame of " + path);
    }
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < size_t(animation.width) * animation.height; ++i)
      rgb.insert(rgb.end(), rgba + 4 * i, rgba + 4 * i + 3);
    animation.frames.push_back(std::move(rgb));
    animation.durations.push_back(timestamp - previous);
    previous = timestamp;
  }
  WebPAnimDecoderDelete(decoder);
  return animation;
}

// Every value of the attribute in the page, in order.
std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute) {
  std::vector<std::string> values;
  std::regex pattern("\\s" + attribute + "=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern);
       it != std::sregex_iterator(); ++it)
    values.push_back((*it)[1]);
  return values;
}

// The cards: index -> the whole <section> of the card.
std::multimap<uint32_t, std::string> cards(const std::string& html) {
  std::multimap<uint32_t, std::string> found;
  std::regex pattern("<section class=\"card\" id=\"effect-(\\d+)\">[\\s\\S]*?</section>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern);
       it != std::sregex_iterator(); ++it)
    found.emplace(uint32_t(std::stoul((*it)[1])), (*it)[0]);
  return found;
}

// Empty when every element the page opens is closed in order; otherwise
// what is wrong.  The text of <style> is skipped; void elements close
// themselves.
std::string unbalanced(const std::string& html) {
  static const std::set<std::string> kVoid = {"meta", "img", "br", "hr", "link", "input"};
  std::vector<std::string> open;
  size_t at = 0;
  while ((at = html.find('<', at)) != std::string::npos) {
    size_t end = html.find('>', at);
    if (end == std::string::npos) return "a tag that never ends";
    std::string tag = html.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with("!")) continue;  // the doctype
    const bool closing = tag.starts_with("/");
    std::string name = tag.substr(closing, tag.find_first_of(" \t\n") - closing);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (closing) {
      if (open.empty() || open.back() != name)
        return "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
      open.pop_back();
    } else if (!kVoid.count(name)) {
      open.push_back(name);
      if (name == "style" && (at = html.find("</style>", at)) == std::string::npos)
        return "<style> is never closed";
    }
  }
  return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

std::vector<uint8_t> rgbOf(const RgbPicture& picture) { return picture.rgb; }

// Consecutive equal pictures made one.
std::vector<std::vector<uint8_t>> distinct(const std::vector<std::vector<uint8_t>>& pictures) {
  std::vector<std::vector<uint8_t>> out;
  for (const auto& picture : pictures)
    if (out.empty() || out.back() != picture) out.push_back(picture);
  return out;
}

// ---- one gallery per library, made once -----------------------------------------

struct GalleryRun {
  std::unique_ptr<TempFolder> folder;
  hosttest::RunResult result;
  std::string html;
  fs::path page() const { return folder->path() / "out"; }
};

const GalleryRun& galleryOf(const std::string& library) {
  static std::map<std::string, GalleryRun> runs;
  auto [it, fresh] = runs.try_emplace(library);
  GalleryRun& run = it->second;
  if (fresh) {
    run.folder = std::make_unique<TempFolder>();
    run.result = runVtrhost({"gallery", library, "-o", run.page().string(), "--size",
                             std::to_string(kWidth) + "x" + std::to_string(kHeight), "--frames",
                             std::to_string(kFrames)},
                            *run.folder);
    run.html = readText(run.page() / "index.html");
  }
  return run;
}

// The effects as the library announces them: index -> name.
std::map<uint32_t, std::string> announced(const std::string& name) {
  host::PluginLibrary library(name);
  std::map<uint32_t, std::string> effects;
  for (uint32_t index = 0; index < library.api().piCount(); ++index) {
    host::EffectUse use(library, index);
    effects[index] = host::effectName(library, index);
  }
  return effects;
}

class Gallery : public ::testing::TestWithParam<std::string> {
 protected:
  const GalleryRun& run() {
    const GalleryRun& made = galleryOf(GetParam());
    EXPECT_EQ(made.result.exitCode, 0) << made.result.err;
    return made;
  }
};

INSTANTIATE_TEST_SUITE_P(Libraries, Gallery, ::testing::Values("sweepkit", "dimkit"));

TEST_P(Gallery, EveryAnnouncedEffectHasExactlyOneCardUnderItsName) {
  const GalleryRun& made = run();
  host::PluginLibrary library(GetParam());
  std::multimap<uint32_t, std::string> found = cards(made.html);
  std::map<uint32_t, std::string> effects = announced(GetParam());
  ASSERT_EQ(found.size(), effects.size());
  for (const auto& [index, name] : effects) {
    SCOPED_TRACE(name);
    ASSERT_EQ(found.count(index), 1u);
    const std::string& card = found.find(index)->second;
    EXPECT_NE(card.find("</span>" + host::htmlEscape(name) + "</h2>"), std::string::npos);
    // The dialog slot: its picture, or a note for an effect without one.
    host::EffectUse use(library, index);
    bool hasDialog = library.api().piFlags(index) & PI_CAP_DIALOG;
    EXPECT_EQ(card.find(">no dialog<") != std::string::npos, !hasDialog);
    EXPECT_EQ(card.find("/dialog.png\"") != std::string::npos, hasDialog);
    // Each setting the effect declares, with its default and range.
    for (const VtrSettingRow& row : library.settingRows(index)) {
      std::string key(row.key);
      key.pop_back();  // its "="
      EXPECT_NE(card.find("<code>" + key + "</code></td><td class=\"number\">" +
                          std::to_string(row.defaultValue) + "</td><td class=\"number\">" +
                          std::to_string(row.minimum) + " to " + std::to_string(row.maximum)),
                std::string::npos)
          << key;
    }
  }
}

TEST_P(Gallery, EveryPictureOnThePageIsThereAndDecodesAtTheSizeItClaims) {
  const GalleryRun& made = run();
  std::vector<std::string> sources = attributeValues(made.html, "src");
  std::vector<std::string> widths = attributeValues(made.html, "width");
  std::vector<std::string> heights = attributeValues(made.html, "height");
  ASSERT_EQ(sources.size(), widths.size());
  ASSERT_EQ(sources.size(), heights.size());
  size_t previews = 0, icons = 0, dialogs = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(sources[i]);
    ASSERT_EQ(sources[i].find(':'), std::string::npos) << "a resource outside the folder";
    fs::path file = made.page() / sources[i];
    ASSERT_TRUE(fs::is_regular_file(file));
    int32_t width = 0, height = 0;
    if (file.extension() == ".webp") {
      Animation animation = decodeWebp(file.string());
      width = animation.width;
      height = animation.height;
      EXPECT_EQ(width, kWidth);
      EXPECT_EQ(height, kHeight);
      // A preview whose frames are all alike (crop with the default
      // settings) is a still picture; the others loop for ever.
      EXPECT_GE(animation.frames.size(), 1u);
      if (animation.frames.size() > 1) {
        EXPECT_EQ(animation.loopCount, 0u);
      }
      EXPECT_LE(animation.frames.size(), size_t(kFrames));
      ++previews;
    } else {
      ASSERT_EQ(file.extension(), ".png");
      RgbPicture picture = readPng(file.string());
      width = picture.width;
      height = picture.height;
      ++(file.filename() == "dialog.png" ? dialogs : icons);
    }
    EXPECT_EQ(std::to_string(width), widths[i]);
    EXPECT_EQ(std::to_string(height), heights[i]);
  }
  size_t effects = announced(GetParam()).size();
  EXPECT_EQ(previews, effects);
  EXPECT_EQ(icons, 9 * effects);
  host::PluginLibrary library(GetParam());
  size_t withDialog = 0;
  for (const auto& [index, name] : announced(GetParam())) {
    host::EffectUse use(library, index);
    withDialog += (library.api().piFlags(index) & PI_CAP_DIALOG) != 0;
  }
  EXPECT_EQ(dialogs, withDialog);
}

// Frame k of the preview is frame k of `vtrhost render` at the same size
// (an effect that reads one input gets picture A alone).  The encoder
// lengthens a frame rather than repeat it, so runs of equal frames are
// compared as one; the first and the last frame stay longer than the rest.
TEST_P(Gallery, EachPreviewShowsTheEffectsOwnFramesHeldAtEachEnd) {
  const GalleryRun& made = run();
  TempFolder scratch;
  std::string pictureA = scratch / "a.png";
  host::writePng(pictureA, host::defaultPicture('A', kWidth, kHeight).dib());
  host::PluginLibrary library(GetParam());
  for (const auto& [index, name] : announced(GetParam())) {
    SCOPED_TRACE(name);
    host::EffectUse use(library, index);
    uint32_t flags = library.api().piFlags(index);
    std::vector<std::string> args = {"render", GetParam(), std::to_string(index)};
    if (flags & PI_CAP_ONE_INPUT)
      args.push_back(pictureA);
    else
      args.insert(args.end(), {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    fs::path frames = scratch.path() / std::to_string(index);
    args.insert(args.end(),
                {"--frames", std::to_string(kFrames), "-o", (frames / "%d.png").string()});
    auto render = runVtrhost(args, scratch);
    ASSERT_EQ(render.exitCode, 0) << render.err;
    std::vector<std::vector<uint8_t>> rendered;
    for (int32_t k = 0; k < kFrames; ++k)
      rendered.push_back(rgbOf(readPng((frames / (std::to_string(k) + ".png")).string())));

    char folder[8];
    std::snprintf(folder, sizeof folder, "%02u", index);
    Animation preview = decodeWebp((made.page() / GetParam() / folder / "preview.webp").string());
    EXPECT_EQ(preview.frames.size(), distinct(rendered).size());
    EXPECT_TRUE(distinct(preview.frames) == distinct(rendered));
    if (preview.frames.size() == size_t(kFrames)) {
      for (int32_t k = 1; k + 1 < kFrames; ++k) {
        EXPECT_GT(preview.durations.front(), preview.durations[size_t(k)]);
        EXPECT_GT(preview.durations.back(), preview.durations[size_t(k)]);
      }
    }
  }
}

TEST_P(Gallery, ThePageIsWellFormedAndSelfContained) {
  const GalleryRun& made = run();
  EXPECT_EQ(unbalanced(made.html), "");
  EXPECT_EQ(made.html.find("<script"), std::string::npos);
  EXPECT_EQ(made.html.find("http:"), std::string::npos);
  EXPECT_EQ(made.html.find("https:"), std::string::npos);
  EXPECT_EQ(made.html.find("url("), std::string::npos);
  // Every in-page link names a card.
  for (const std::string& href : attributeValues(made.html, "href")) {
    ASSERT_TRUE(href.starts_with("#effect-")) << href;
    EXPECT_NE(made.html.find("id=\"" + href.substr(1) + "\""), std::string::npos) << href;
  }
}

// Away from a terminal the progress is one plain line per effect.
TEST_P(Gallery, ProgressOffATerminalIsALinePerEffectWithoutControlCharacters) {
  const GalleryRun& made = run();
  for (char c : made.result.err)
    ASSERT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  for (const auto& [index, name] : announced(GetParam()))
    EXPECT_NE(made.result.err.find("/" + std::to_string(announced(GetParam()).size()) + " " + name +
                                   "\n"),
              std::string::npos)
        << name;
}

// On a terminal the bar is redrawn in place and cleared at the end: no line
// is left behind.
TEST(GalleryProgress, OnATerminalTheBarIsRedrawnInPlaceAndClearedAtTheEnd) {
  TempFolder scratch;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  const char* plugins = std::getenv("VTR_PLUGIN_DIR");
  ASSERT_NE(plugins, nullptr);
  std::string tool = (fs::path(plugins) / "vtrhost").string();
  std::vector<std::string> words = {tool,     "gallery", "dimkit",   "-o", scratch / "g",
                                    "--size", "16x9",    "--frames", "2"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, slave, 2);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // What it draws is a few hundred bytes, well within what the terminal holds
  // unread; once every end of it is closed, the rest reads as an error.
  int status = 0;
  waitpid(child, &status, 0);
  close(slave);
  std::string shown;
  char buffer[4096];
  for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;)
    shown.append(buffer, size_t(got));
  close(master);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  EXPECT_NE(shown.find("\r[#####"), std::string::npos) << shown;
  EXPECT_NE(shown.find("] 6/6 Crop (Static zoom)"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
  // The last thing drawn is blanks over the bar, and the cursor back at the start.
  size_t last = shown.find_last_not_of(' ', shown.size() - 2);
  EXPECT_TRUE(shown.ends_with(" \r") && shown[last] == '\r') << shown;
}

// ---- the page itself ------------------------------------------------------------

TEST(GalleryPage, TextFromTheLibraryIsEscapedEverywhereItAppears) {
  host::GalleryPage page;
  page.library = "lib<1>";
  page.libraryPath = "/a&b/lib\"1\".so";
  page.width = 8;
  page.height = 6;
  page.frames = 2;
  host::GalleryCard card;
  card.index = 3;
  card.name = "<b>Wipe</b> & 'more'";
  card.instanceName = "Wipe \"x\"";
  card.flags = PI_CAP_PICTURE;
  card.preview = {"lib/03/preview.webp", 8, 6};
  card.dialogNote = "no <dialog>";
  card.settings.push_back({"KEY<", 1, 0, 2, "a < b"});
  page.cards.push_back(card);
  std::string html = host::galleryHtml(page);
  for (const char* raw :
       {"<b>", "lib<1>", "a&b", "lib\"1\"", "'more'", "\"x\"", "no <dialog>", "KEY<", "a < b"})
    EXPECT_EQ(html.find(raw), std::string::npos) << raw;
  EXPECT_NE(html.find("&lt;b&gt;Wipe&lt;/b&gt; &amp; &#39;more&#39;"), std::string::npos);
  EXPECT_EQ(unbalanced(html), "");
  EXPECT_EQ(host::htmlEscape("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
}

// ---- the folder ---------------------------------------------------------------------

TEST(GalleryFolder, IsMadeWhenMissingAndItsOtherFilesAreLeftAlone) {
  TempFolder scratch;
  fs::path folder = scratch.path() / "a" / "b";
  fs::create_directories(folder / "dimkit" / "00");
  hosttest::writeFile((folder / "notes.txt").string(), {'k', 'e', 'e', 'p'});
  hosttest::writeFile((folder / "dimkit" / "00" / "mine.txt").string(), {'m'});
  hosttest::writeFile((folder / "index.html").string(), {'o', 'l', 'd'});
  auto run = runVtrhost(
      {"gallery", "dimkit", "-o", folder.string(), "--size", "16x9", "--frames", "2"}, scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(readText(folder / "notes.txt"), "keep");
  EXPECT_EQ(readText(folder / "dimkit" / "00" / "mine.txt"), "m");
  EXPECT_TRUE(readText(folder / "index.html").starts_with("<!DOCTYPE html>"));
  EXPECT_NE(run.out.find((folder / "index.html").string()), std::string::npos);

  // A fresh folder, nested.
  fs::path fresh = scratch.path() / "x" / "y" / "z";
  run = runVtrhost({"gallery", "dimkit", "-o", fresh.string(), "--size", "16x9", "--frames", "2"},
                   scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(fresh / "index.html"));
  // Nothing but the page and its pictures.
  for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
    if (entry.is_directory()) continue;
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "index.html" || name.ends_with(".png") || name.ends_with(".webp")) << name;
  }
}

TEST(GalleryFolder, OneThatCannotBeWrittenIsNamedAndNothingIsRendered) {
  TempFolder scratch;
  hosttest::writeFile(scratch / "file", {'x'});
  for (const std::string& folder : {scratch / "file", scratch / "file/sub"}) {
    SCOPED_TRACE(folder);
    auto run = runVtrhost({"gallery", "dimkit", "-o", folder}, scratch);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("vtrhost gallery: cannot"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(folder), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("1/6"), std::string::npos) << "rendered before failing";
    EXPECT_EQ(readText(scratch / "file"), "x");
  }
}

TEST(GalleryUsage, WrongWordsAreRefusedWithTheSynopsis) {
  TempFolder scratch;
  const std::vector<std::vector<std::string>> kCases = {
      {"gallery", "dimkit"},                                       // no -o
      {"gallery", "-o", scratch / "g"},                            // no library
      {"gallery", "dimkit", "sweepkit", "-o", scratch / "g"},      // two
      {"gallery", "dimkit", "-o", scratch / "g", "--size", "64"},  // no height
      {"gallery", "dimkit", "-o", scratch / "g", "--size", "0x9"},
      {"gallery", "dimkit", "-o", scratch / "g", "--frames", "0"},
      {"gallery", "dimkit", "-o", scratch / "g", "--frames", "3x"},
  };
  for (const auto& words : kCases) {
    auto run = runVtrhost(words, scratch);
    EXPECT_EQ(run.exitCode, 2) << words.back();
    EXPECT_NE(run.err.find("usage: vtrhost gallery LIB -o DIR"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(scratch / "g"));
}

// ---- in a browser -------------------------------------------------------------------

// The headless browser on PATH, or empty.
std::string findBrowser() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (const char* name : {"chromium", "chromium-browser"}) {
    size_t at = 0;
    while (at <= folders.size()) {
      size_t end = folders.find(':', at);
      if (end == std::string::npos) end = folders.size();
      fs::path candidate = fs::path(folders.substr(at, end - at)) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
      at = end + 1;
    }
  }
  return "";
}

// Runs the browser headless on `url` with `extra` options, at most three
// minutes; its stdout and stderr are collected.
hosttest::RunResult runBrowser(const std::string& browser, const std::vector<std::string>& extra,
                               const std::string& url, const TempFolder& scratch) {
  std::vector<std::string> words = {"timeout",
                                    "180",
                                    browser,
                                    "--headless",
                                    "--disable-gpu",
                                    "--no-sandbox",  // as root it starts only so
                                    "--no-first-run",
                                    "--disable-dev-shm-usage",
                                    "--hide-scrollbars",
                                    "--user-data-dir=" + (scratch / "profile"),
                                    "--enable-logging=stderr",
                                    "--v=0"};
  words.insert(words.end(), extra.begin(), extra.end());
  words.push_back(url);
  std::string command;
  for (const std::string& word : words) command += "'" + word + "' ";
  command +=
      ">'" + (scratch / "browser.out") + "' 2>'" + (scratch / "browser.err") + "' </dev/null";
  hosttest::RunResult result;
  int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readText(scratch / "browser.out");
  result.err = readText(scratch / "browser.err");
  return result;
}

// The page loads with no message on the console, every picture on it loads
// and decodes in the browser, and a screenshot shows something.
TEST(GalleryInBrowser, OpensWithoutAnErrorAndShowsEveryPicture) {
  const std::string browser = findBrowser();
  if (browser.empty()) GTEST_SKIP() << "chromium is not installed";
  const GalleryRun& made = galleryOf("sweepkit");
  ASSERT_EQ(made.result.exitCode, 0) << made.result.err;
  const std::string url = "file://" + (made.page() / "index.html").string();
  TempFolder scratch;

  auto shot = runBrowser(
      browser, {"--screenshot=" + (scratch / "shot.png"), "--window-size=1280,1600"}, url, scratch);
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  // The page has no script: whatever reaches the console is an error.
  std::regex console(".*:CONSOLE[^\\n]*");
  for (auto it = std::sregex_iterator(shot.err.begin(), shot.err.end(), console);
       it != std::sregex_iterator(); ++it)
    ADD_FAILURE() << (*it)[0];
  RgbPicture screenshot = readPng(scratch / "shot.png");
  std::set<uint32_t> colours;
  for (int32_t y = 0; y < screenshot.height; ++y)
    for (int32_t x = 0; x < screenshot.width; ++x) colours.insert(screenshot.at(x, y));
  EXPECT_GT(colours.size(), 100u) << "a blank page";

  // A page of the test's own opens the gallery in a frame and, once it has
  // loaded, lists the pictures that did not load or decode.
  std::string probe =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>probe</title></head><body>\n"
      "<iframe id=\"page\" src=\"" +
      url +
      "\" width=\"1280\" height=\"900\"></iframe>\n"
      "<pre id=\"result\">pending</pre>\n<script>\n"
      "document.getElementById('page').addEventListener('load', () => {\n"
      "  const images = Array.from(document.getElementById('page').contentDocument.images);\n"
      "  const broken = images.filter(i => !i.complete || i.naturalWidth === 0)\n"
      "                       .map(i => i.getAttribute('src'));\n"
      "  document.getElementById('result').textContent =\n"
      "      'images ' + images.length + ' broken ' + broken.length + ' ' + broken.join(' ');\n"
      "});\n</script></body></html>\n";
  hosttest::writeFile(scratch / "probe.html",
                      std::vector<unsigned char>(probe.begin(), probe.end()));
  auto dom = runBrowser(
      browser, {"--allow-file-access-from-files", "--virtual-time-budget=20000", "--dump-dom"},
      "file://" + (scratch / "probe.html"), scratch);
  ASSERT_EQ(dom.exitCode, 0) << dom.err;
  std::smatch found;
  ASSERT_TRUE(std::regex_search(dom.out, found, std::regex("<pre id=\"result\">([^<]*)</pre>")))
      << dom.out;
  size_t images = attributeValues(made.html, "src").size();
  EXPECT_EQ(found[1].str(), "images " + std::to_string(images) + " broken 0 ");
}

}  // namespace
