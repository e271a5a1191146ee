// What the system paints itself: the frame and caption bar of every window,
// and message boxes whole.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PaintSurface.h"
#include "vtrsys.h"

namespace vtrsys {
namespace {

constexpr int32_t kFrame = VTR_DIALOG_FRAME;
constexpr int32_t kCaptionHeight = VTR_CAPTION_HEIGHT;
// The caption bar leaves its last row to the frame.
constexpr int32_t kBarHeight = kCaptionHeight - 1;
constexpr int32_t kCloseWidth = 16, kCloseHeight = 14;

// Measured from the window's top-left corner: vtrWindowHitTest uses it as it is, while paintFrame
// shifts it by the window's position.
RECT closeBox(int32_t width) {
  int32_t right = width - kFrame - 2;
  return RECT{right - kCloseWidth, kFrame + 2, right, kFrame + 2 + kCloseHeight};
}

bool contains(const RECT& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The order matters: the face fill goes first, then the border, bar, caption and close box are
// painted over it.
void paintFrame(Surface& s, int32_t left, int32_t top, int32_t width, int32_t height,
                const char* caption) {
  const RECT window{left, top, left + width, top + height};
  s.fill(window, kFace);
  s.raised(window);
  const RECT bar{left + kFrame, top + kFrame, left + width - kFrame, top + kFrame + kBarHeight};
  s.fill(bar, kCaptionColor);
  if (caption && *caption) {
    // Bold as the system draws captions: the text twice, a pixel apart,
    // stopping short of the close box.
    int32_t x = bar.left + 3, y = bar.top + (kBarHeight - textHeight()) / 2;
    // The caption clip ends 4 pixels short of a close-box width before the bar's right end, so
    // long captions are cut off rather than running under the box.
    Surface inBar = s.clipped(RECT{bar.left, bar.top, bar.right - kCloseWidth - 4, bar.bottom});
    drawText(inBar, x, y, caption, kCaptionText);
    drawText(inBar, x + 1, y, caption, kCaptionText);
  }
  RECT close = closeBox(width);
  // Moves the box from window coordinates to picture coordinates.
  close.left += left, close.right += left, close.top += top, close.bottom += top;
  s.fill(close, kFace);
  s.edge(close, kHighlight, kDarkShadow);
  s.edge(RECT{close.left + 1, close.top + 1, close.right - 1, close.bottom - 1}, kFace, kShadow);
  // The cross: two strokes two pixels wide, 8 across and 7 down.
  int32_t cx = close.left + 4, cy = close.top + 3;
  // With i from 0 to 6, the first stroke covers columns cx to cx+7 and rows cy to cy+6, and the
  // second mirrors it.
  for (int32_t i = 0; i < 7; ++i) {
    s.put(cx + i, cy + i, kText);
    s.put(cx + i + 1, cy + i, kText);
    s.put(cx + 6 - i, cy + i, kText);
    s.put(cx + 7 - i, cy + i, kText);
  }
}

// ---- message boxes ----

struct ButtonSet {
  int32_t ids[3];
  int32_t count;
};

// The low four bits choose the set, and any value not listed gives a lone OK. The array order is
// the left-to-right button order.
ButtonSet buttonsOf(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, IDCANCEL, 0}, 2};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDRETRY, IDIGNORE}, 3};
    case MB_YESNOCANCEL: return {{IDYES, IDNO, IDCANCEL}, 3};
    case MB_YESNO: return {{IDYES, IDNO, 0}, 2};
    case MB_RETRYCANCEL: return {{IDRETRY, IDCANCEL, 0}, 2};
    default: return {{IDOK, 0, 0}, 1};
  }
}

// A '&' marks the accelerator letter, which paintButton removes and underlines.
const char* buttonText(int32_t id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
  }
}

// The result always has at least one line, so null or empty text gives one empty line and a
// trailing newline adds another. Carriage returns are dropped, so CRLF splits like LF.
std::vector<std::string> linesOf(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n')
      lines.emplace_back();
    else
      lines.back() += *p;
  }
  return lines;
}

// Everything of a message box, in window coordinates.
struct BoxLayout {
  int32_t width = 0, height = 0;
  bool icon = false;
  RECT iconRect{};
  int32_t textX = 0, textY = 0, lineHeight = 0;
  std::vector<std::string> lines;
  ButtonSet buttons{};
  RECT buttonRects[3]{};
  int32_t defaultIndex = 0;
};

constexpr int32_t kMargin = 12, kIconSize = 32, kButtonWidth = 75, kButtonHeight = 23,
                  kButtonGap = 6;

// Sizing, painting and button hit-testing all call this with the same arguments, so they agree on
// where everything lies.
BoxLayout layout(const char* text, const char* caption, UINT type) {
  BoxLayout l;
  l.lines = linesOf(text);
  l.lineHeight = textHeight();
  // Any bit in 0xF0 asks for an icon. paintIcon picks which one.
  l.icon = (type & 0xF0) != 0;
  l.buttons = buttonsOf(type);
  int32_t textWidthMax = 0;
  for (auto& line : l.lines) textWidthMax = std::max(textWidthMax, textWidth(line.c_str()));
  int32_t textHeightAll = int32_t(l.lines.size()) * l.lineHeight;

  const int32_t clientLeft = kFrame, clientTop = kFrame + kCaptionHeight;
  // When the icon is taller than the text, the text is centred against it. For example, two
  // 13-pixel lines (26) beside a 32-pixel icon start 3 pixels lower.
  int32_t blockHeight = std::max(textHeightAll, l.icon ? kIconSize : 0);
  l.iconRect = RECT{clientLeft + kMargin, clientTop + kMargin, clientLeft + kMargin + kIconSize,
                    clientTop + kMargin + kIconSize};
  l.textX = clientLeft + kMargin + (l.icon ? kIconSize + kMargin : 0);
  l.textY = clientTop + kMargin + (blockHeight - textHeightAll) / 2;

  int32_t buttonsWidth = l.buttons.count * kButtonWidth + (l.buttons.count - 1) * kButtonGap;
  // The widest of the text row, the button row and the caption plus close box wins. For example,
  // two buttons need 2*75+6+24 = 180.
  int32_t clientWidth = std::max({l.textX - clientLeft + textWidthMax + kMargin,
                                  buttonsWidth + 2 * kMargin,
                                  textWidth(caption ? caption : "") + 2 + kCloseWidth + 16});
  int32_t buttonsTop = clientTop + kMargin + blockHeight + kMargin;
  int32_t clientHeight = buttonsTop - clientTop + kButtonHeight + kMargin - 2;
  l.width = clientWidth + 2 * kFrame;
  l.height = clientHeight + 2 * kFrame + kCaptionHeight;
  // Buttons are centred, and odd leftovers round toward the left.
  int32_t x = clientLeft + (clientWidth - buttonsWidth) / 2;
  for (int32_t i = 0; i < l.buttons.count; ++i) {
    l.buttonRects[i] = RECT{x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight};
    x += kButtonWidth + kButtonGap;
  }
  // If the default id is not among the buttons, defaultIndex stays 0, the leftmost.
  int32_t chosen = vtrMessageBoxDefault(type);
  for (int32_t i = 0; i < l.buttons.count; ++i)
    if (l.buttons.ids[i] == chosen) l.defaultIndex = i;
  return l;
}

RECT moved(RECT r, int32_t dx, int32_t dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The icons, drawn simply: a yellow warning triangle with "!", a red disc
// with a white cross, a blue disc with a white "i" or "?".
void paintIcon(Surface& s, const RECT& r, UINT type) {
  UINT icon = type & 0xF0;
  const double cx = r.left + 15.5, cy = r.top + 15.5;
  if (icon == MB_ICONWARNING) {
    // A triangle from the top centre to the bottom corners, outlined black.
    for (int32_t y = 1; y < 31; ++y) {
      // The half-width grows from 0.5 on row 1 to 15.5 on row 30, so the apex is one pixel wide.
      double half = (y - 1) * 15.0 / 29.0 + 0.5;
      for (int32_t x = 0; x < 32; ++x) {
        double d = std::fabs(x + 0.5 - 16.0);
        if (d > half) continue;
        // Pixels within 1.5 of a slanted side, and rows 29 and 30, form the black outline.
        bool border = d > half - 1.5 || y >= 29;
        s.put(r.left + x, r.top + y, border ? kText : 0x00FFFF);
      }
    }
    // The mark is a 2-pixel stroke down rows 10 to 21 with a dot on rows 24 and 25.
    s.fill(RECT{r.left + 15, r.top + 10, r.left + 17, r.top + 22}, kText);
    s.fill(RECT{r.left + 15, r.top + 24, r.left + 17, r.top + 26}, kText);
    return;
  }
  // Blue sits in the top byte in this colour order (kCaptionColor is navy), so 0x0000FF is the red
  // of the hand icon and 0xFF0000 the blue of the others.
  uint32_t disc = icon == MB_ICONHAND ? 0x0000FF : 0xFF0000;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) {
      // This works out to each pixel centre's distance from point 16,16 of the square, and pixels
      // more than 14 away form the black rim.
      double d = std::hypot(r.left + x + 0.5 - cx - 0.5, r.top + y + 0.5 - cy - 0.5);
      if (d <= 15.0) s.put(r.left + x, r.top + y, d > 14.0 ? kText : disc);
    }
  const uint32_t white = 0xFFFFFF;
  if (icon == MB_ICONHAND) {
    // Each of the 14 rows puts three white pixels on each diagonal.
    for (int32_t i = 0; i < 14; ++i)
      for (int32_t t = 0; t < 3; ++t) {
        s.put(r.left + 9 + i + t - 1, r.top + 9 + i, white);
        s.put(r.left + 22 - i + t - 1, r.top + 9 + i, white);
      }
  } else if (icon == MB_ICONASTERISK) {
    s.fill(RECT{r.left + 14, r.top + 7, r.left + 18, r.top + 11}, white);
    s.fill(RECT{r.left + 14, r.top + 13, r.left + 18, r.top + 25}, white);
  } else {
    // Every other icon value gets a "?", drawn twice a pixel apart for bold.
    drawText(s, r.left + 16 - textWidth("?") / 2, r.top + 16 - textHeight() / 2, "?", white);
    drawText(s, r.left + 17 - textWidth("?") / 2, r.top + 16 - textHeight() / 2, "?", white);
  }
}

// A push button of the box; the default one has a black frame round it and
// the dotted focus rectangle inside.
void paintButton(Surface& s, RECT r, const char* caption, bool isDefault) {
  s.fill(r, kFace);
  if (isDefault) {
    s.edge(r, kText, kText);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  s.edge(r, kHighlight, kDarkShadow);
  s.edge(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kFace, kShadow);
  std::string text, underline;
  int32_t accel = -1;
  // A '&' is dropped and the next character kept, so "&&" gives a literal '&' without an
  // accelerator, and a final '&' stays as it is. "&Yes" gives "Yes" with accel 0.
  for (const char* p = caption; *p; ++p) {
    if (*p == '&' && p[1]) {
      ++p;
      if (*p != '&') accel = int32_t(text.size());
    }
    text += *p;
  }
  int32_t w = textWidth(text.c_str());
  int32_t x = r.left + (r.right - r.left - w) / 2, y = r.top + (r.bottom - r.top - textHeight()) / 2;
  drawText(s, x, y, text.c_str(), kText);
  if (accel >= 0) {
    // The underline spans exactly the marked character's width, one row below the ascent.
    int32_t from = x + textWidth(text.substr(0, size_t(accel)).c_str());
    int32_t to = x + textWidth(text.substr(0, size_t(accel) + 1).c_str());
    for (int32_t ux = from; ux < to; ++ux) s.put(ux, y + vtrTextAscent() + 1, kText);
  }
  if (isDefault) {
    // The dots fall where x+y is even, so the pattern lines up the same wherever the button lies.
    RECT f{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    for (int32_t ux = f.left; ux < f.right; ++ux)
      for (int32_t uy : {f.top, f.bottom - 1})
        if (((ux + uy) & 1) == 0) s.put(ux, uy, kText);
    for (int32_t uy = f.top; uy < f.bottom; ++uy)
      for (int32_t ux : {f.left, f.right - 1})
        if (((ux + uy) & 1) == 0) s.put(ux, uy, kText);
  }
}

}  // namespace
}  // namespace vtrsys

using namespace vtrsys;

extern "C" {

BOOL WINAPI vtrPaintWindowFrame(const VtrPicture* picture, const char* caption) {
  // Empty or pixel-less pictures are refused before any drawing.
  if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0) return 0;
  Surface s(*picture, nullptr);
  paintFrame(s, 0, 0, picture->width, picture->height, caption);
  return 1;
}

int32_t WINAPI vtrWindowHitTest(int32_t width, int32_t height, int32_t x, int32_t y) {
  // The close box is tested first because it lies inside the caption area. Points on the frame
  // border answer nowhere.
  if (!contains(RECT{0, 0, width, height}, x, y)) return VTR_HIT_NOWHERE;
  if (contains(closeBox(width), x, y)) return VTR_HIT_CLOSE;
  if (contains(RECT{kFrame, kFrame + kCaptionHeight, width - kFrame, height - kFrame}, x, y))
    return VTR_HIT_CLIENT;
  if (contains(RECT{kFrame, kFrame, width - kFrame, kFrame + kCaptionHeight}, x, y))
    return VTR_HIT_CAPTION;
  return VTR_HIT_NOWHERE;
}

// Always succeeds, and either out-pointer may be null.
BOOL WINAPI vtrMessageBoxSize(const char* text, const char* caption, UINT type, int32_t* width,
                              int32_t* height) {
  BoxLayout l = layout(text, caption, type);
  if (width) *width = l.width;
  if (height) *height = l.height;
  return 1;
}

BOOL WINAPI vtrPaintMessageBox(const VtrPicture* picture, int32_t x, int32_t y, const char* text,
                               const char* caption, UINT type) {
  if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0) return 0;
  BoxLayout l = layout(text, caption, type);
  Surface s(*picture, nullptr);
  // The layout is in box coordinates and shifted by x,y here. The Surface clips to the picture, so
  // a box partly outside it is cut off.
  paintFrame(s, x, y, l.width, l.height, caption);
  if (l.icon) paintIcon(s, moved(l.iconRect, x, y), type);
  for (size_t i = 0; i < l.lines.size(); ++i)
    drawText(s, x + l.textX, y + l.textY + int32_t(i) * l.lineHeight, l.lines[i].c_str(), kText);
  for (int32_t i = 0; i < l.buttons.count; ++i)
    paintButton(s, moved(l.buttonRects[i], x, y), buttonText(l.buttons.ids[i]),
                i == l.defaultIndex);
  return 1;
}

// The point is relative to the box's top-left corner, as in the layout, and 0 means no button.
int32_t WINAPI vtrMessageBoxButtonAt(const char* text, const char* caption, UINT type, int32_t x,
                                     int32_t y) {
  BoxLayout l = layout(text, caption, type);
  for (int32_t i = 0; i < l.buttons.count; ++i)
    if (contains(l.buttonRects[i], x, y)) return l.buttons.ids[i];
  return 0;
}

// Escape gives Cancel if present and OK for a lone-OK box. Sets without either, such as Yes/No,
// answer 0.
int32_t WINAPI vtrMessageBoxEscape(UINT type) {
  ButtonSet b = buttonsOf(type);
  for (int32_t i = 0; i < b.count; ++i)
    if (b.ids[i] == IDCANCEL) return IDCANCEL;
  return b.count == 1 ? IDOK : 0;
}

}  // extern "C"
