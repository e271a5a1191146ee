// The page `vtrhost gallery` writes: one card per effect of a library, with
// its preview, icons, dialog, flags and settings, as one self-contained
// HTML file beside the pictures it shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A picture file of a card, by its path relative to the page.
struct PageImage {
  std::string src;  // empty: there is none
  int32_t width = 0, height = 0;
};

struct CardSetting {
  std::string key;  // without its "="
  int32_t defaultValue = 0, minimum = 0, maximum = 0;
  std::string help;
};

struct GalleryCard {
  uint32_t index = 0;
  std::string name;          // as the library names the effect
  std::string instanceName;  // of an instance with the default settings; empty when none
  uint32_t flags = 0;
  PageImage preview;
  std::string previewNote;  // shown in place of a missing preview
  std::array<PageImage, 9> icons;
  PageImage dialog;
  std::string dialogNote;  // shown in place of a missing dialog picture
  std::vector<CardSetting> settings;
};

struct GalleryPage {
  std::string library;                        // "sweepkit"
  std::string libraryPath;                    // the file it was loaded from
  int32_t width = 0, height = 0, frames = 0;  // of the previews
  std::vector<GalleryCard> cards;
};

// `text` with &, <, >, " and ' written as character references.
std::string htmlEscape(std::string_view text);

// The whole page, in UTF-8.
std::string galleryHtml(const GalleryPage& page);

}  // namespace host
