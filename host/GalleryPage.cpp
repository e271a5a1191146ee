/*
 * Builds the gallery page as one string of HTML. galleryHtml writes the head with the inline style
 * sheet, a header with the card count, a nav of links and then one section per card from cardHtml.
 * Each nav link points at "#effect-N", and cardHtml gives its section the id "effect-N" from the
 * same card index. Every text that comes from the page data passes through htmlEscape; a picture
 * with an empty src is replaced by a note paragraph.
 */
#include "GalleryPage.h"

#include <cstdio>

#include "Flags.h"

namespace host {
namespace {

// Plain and quiet: cards in a grid that reflows with the window; the nine
// icons in one row as wide as the card, enlarged without smoothing so that
// their pixels show.
constexpr const char* kStyle = R"(
:root { color-scheme: light; }
body { margin: 0; font: 15px/1.4 system-ui, -apple-system, "Segoe UI", sans-serif;
       background: #eef0f2; color: #1d2329; }
header { padding: 1.2rem 2rem; background: #22303c; color: #f4f6f8; }
header h1 { margin: 0 0 .2rem; font-size: 1.6rem; }
header p { margin: 0; color: #c4ced6; }
nav { padding: .6rem 2rem; background: #fff; border-bottom: 1px solid #d5dbe0;
      font-size: .85rem; line-height: 1.9; }
nav a { color: #2a5d8a; text-decoration: none; margin-right: .9rem; white-space: nowrap; }
main { display: grid; grid-template-columns: repeat(auto-fill, minmax(22rem, 1fr));
       gap: 1.2rem; padding: 1.2rem 2rem 2rem; }
.card { background: #fff; border: 1px solid #d5dbe0; border-radius: 6px; padding: 1rem;
        min-width: 0; }
.card h2 { margin: 0; font-size: 1.15rem; }
.card h2 .index { display: inline-block; min-width: 1.8em; color: #6a7782; font-weight: normal; }
.card h3 { margin: .9rem 0 .3rem; font-size: .8rem; text-transform: uppercase;
           letter-spacing: .05em; color: #5a6772; }
.card h3 code { text-transform: none; letter-spacing: 0; font-weight: normal; }
.instance { margin: .1rem 0 .6rem; color: #5a6772; font-size: .9rem; }
.preview { display: block; max-width: 100%; height: auto; background: #000; }
.icons { display: grid; grid-template-columns: repeat(9, minmax(0, 1fr)); gap: 3px;
         max-width: 38rem; }
.icons img { width: 100%; height: auto; image-rendering: pixelated; outline: 1px solid #d5dbe0; }
.dialog { max-width: 100%; height: auto; border: 1px solid #d5dbe0; }
.none { color: #8a949c; font-style: italic; margin: .2rem 0; }
ul.flags { margin: 0; padding: 0; list-style: none; font-size: .88rem; }
ul.flags code { color: #6a7782; margin-right: .5em; }
table { border-collapse: collapse; font-size: .88rem; width: 100%; }
th, td { text-align: left; padding: .2rem .4rem; border-bottom: 1px solid #e3e7ea;
         vertical-align: top; }
th { color: #5a6772; font-weight: 600; }
td.number { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
code { font-family: ui-monospace, "DejaVu Sans Mono", monospace; font-size: .85em; }
)";

// Always eight upper-case digits after "0x": 0x800 gives "0x00000800". The 16-byte buffer holds
// these ten characters and the terminator.
std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// The src and alt texts are escaped for use inside double-quoted attributes. Width and height are
// written as plain numbers taken from the PageImage.
std::string image(const PageImage& picture, const std::string& className, const std::string& alt) {
  return "<img class=\"" + className + "\" src=\"" + htmlEscape(picture.src) + "\" width=\"" +
         std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) +
         "\" alt=\"" + htmlEscape(alt) + "\">";
}

std::string none(const std::string& note) {
  return "<p class=\"none\">" + htmlEscape(note) + "</p>\n";
}

// The parts come in a fixed order: title, preview, icons, dialog, flags, settings. Each picture
// part falls back to a note paragraph when its src is empty.
std::string cardHtml(const GalleryCard& card) {
  std::string html = "<section class=\"card\" id=\"effect-" + std::to_string(card.index) + "\">\n";
  html += "<h2><span class=\"index\">" + std::to_string(card.index) + "</span>" +
          htmlEscape(card.name) + "</h2>\n";
  // The instance line appears only when it adds something, that is, when it is non-empty and
  // differs from the effect name.
  if (!card.instanceName.empty() && card.instanceName != card.name)
    html += "<p class=\"instance\">" + htmlEscape(card.instanceName) + "</p>\n";

  html += "<h3>Preview</h3>\n";
  html += card.preview.src.empty()
              ? none(card.previewNote)
              : image(card.preview, "preview", card.name + ", animated") + "\n";

  html += "<h3>Icons</h3>\n<div class=\"icons\">";
  bool anyIcon = false;
  // Icons with an empty src are skipped without closing the gap, and the alt text keeps the icon's
  // position. With only icons 0 and 3 present, the page gets "icon 0" and "icon 3".
  for (size_t i = 0; i < card.icons.size(); ++i) {
    if (card.icons[i].src.empty()) continue;
    html += image(card.icons[i], "icon", "icon " + std::to_string(i));
    anyIcon = true;
  }
  html += "</div>\n";
  // The icon grid div is written even when it stays empty, and the "no icons" note follows it.
  if (!anyIcon) html += none("no icons");

  html += "<h3>Dialog</h3>\n";
  html += card.dialog.src.empty()
              ? none(card.dialogNote)
              : image(card.dialog, "dialog", "the dialog of " + card.name) + "\n";

  // Unlike describeFlags, this lists every set bit, unknown ones included, each with its hex value
  // and its meaning when one is known.
  html += "<h3>Flags <code>" + hex(card.flags) + "</code></h3>\n<ul class=\"flags\">\n";
  for (const FlagName& flag : flagNames(card.flags))
    html += "<li><code>" + hex(flag.bit) + "</code>" + htmlEscape(flag.word) +
            (flag.meaning.empty() ? "" : ": " + htmlEscape(flag.meaning)) + "</li>\n";
  html += "</ul>\n";

  html += "<h3>Settings</h3>\n";
  if (card.settings.empty()) {
    html += none("no settings");
  } else {
    html += "<table>\n<tr><th>key</th><th>default</th><th>range</th><th>meaning</th></tr>\n";
    // The default, minimum and maximum are printed as plain decimal integers; only the key and the
    // help text need escaping.
    for (const CardSetting& setting : card.settings)
      html += "<tr><td><code>" + htmlEscape(setting.key) + "</code></td><td class=\"number\">" +
              std::to_string(setting.defaultValue) + "</td><td class=\"number\">" +
              std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum) +
              "</td><td>" + htmlEscape(setting.help) + "</td></tr>\n";
    html += "</table>\n";
  }
  html += "</section>\n";
  return html;
}

}  // namespace

// Works one character at a time, so an "&" already present is escaped again rather than kept:
// "&amp;" becomes "&amp;amp;". Escaping both quote marks lets the result sit inside either kind of
// attribute value. The reserve is only a lower bound, since each escape grows the text.
std::string htmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// The count reads "1 effect" or, for any other number including zero, "N effects". It is used in
// both the title and the header.
std::string galleryHtml(const GalleryPage& page) {
  const std::string count =
      std::to_string(page.cards.size()) + (page.cards.size() == 1 ? " effect" : " effects");
  // kStyle is pasted in as it stands, unescaped, between the style tags.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      htmlEscape(page.library) + ": " + count + "</title>\n<style>" + kStyle +
      "</style>\n</head>\n<body>\n";
  // The preview size and frame count come from the page, not from the cards, so every card's
  // preview is described with the same numbers.
  html += "<header>\n<h1>" + htmlEscape(page.library) + "</h1>\n<p>" + count + " of <code>" +
          htmlEscape(page.libraryPath) + "</code>; previews of " + std::to_string(page.width) +
          " &times; " + std::to_string(page.height) + " pixels, " + std::to_string(page.frames) +
          (page.frames == 1 ? " frame" : " frames") +
          " from picture A to picture B, with the default settings.</p>\n</header>\n";
  html += "<nav>\n";
  for (const GalleryCard& card : page.cards)
    html += "<a href=\"#effect-" + std::to_string(card.index) + "\">" + htmlEscape(card.name) +
            "</a>\n";
  html += "</nav>\n<main>\n";
  for (const GalleryCard& card : page.cards) html += cardHtml(card);
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace host
