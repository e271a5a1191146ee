// What the system paints: text in the user-interface font, window frames
// and message boxes, and the points of a window a driver hit-tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vtrsys.h"

namespace {

struct Canvas {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  VtrPicture picture;
  Canvas(int32_t w, int32_t h, uint32_t fill)
      : width(w), height(h), pixels(size_t(w) * size_t(h), fill), picture{pixels.data(), w, h} {}
  uint32_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // The smallest rectangle holding every pixel that is not `background`.
  RECT inked(uint32_t background) const {
    RECT r{width, height, 0, 0};
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x)
        if (at(x, y) != background) {
          r.left = std::min(r.left, x), r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
  }
};

TEST(TextOut, IsDrawnInsideItsCellAndTheClip) {
  int32_t width = 0, height = 0;
  ASSERT_TRUE(vtrTextExtent("Cancel", &width, &height)) << "no sans-serif font on this machine";
  EXPECT_EQ(height, 13);  // the cell the forms were laid out for
  int32_t c = 0, ancel = 0;
  vtrTextExtent("C", &c, nullptr);
  vtrTextExtent("ancel", &ancel, nullptr);
  EXPECT_EQ(width, c + ancel);  // a text is as wide as its characters together

  Canvas whole(60, 20, 0xC0C0C0);
  ASSERT_TRUE(vtrTextOut(&whole.picture, nullptr, 5, 3, "Cancel", 0x000000));
  RECT ink = whole.inked(0xC0C0C0);
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 5 + width + 1);
  EXPECT_GE(ink.top, 3);
  EXPECT_LE(ink.bottom, 3 + height);
  // Antialiased: near black on the stems, mixes of black and silver at
  // the edges, all of them greys.
  bool dark = false, mixed = false;
  for (uint32_t p : whole.pixels) {
    uint32_t red = p & 0xFF;
    EXPECT_EQ(p, red * 0x010101u);
    dark |= red <= 0x30;
    mixed |= red > 0x30 && red < 0xA0;
  }
  EXPECT_TRUE(dark);
  EXPECT_TRUE(mixed);

  // Clipped to its left half, the text leaves the right half as it was.
  Canvas half(60, 20, 0xC0C0C0);
  RECT clip{0, 0, 5 + width / 2, 20};
  vtrTextOut(&half.picture, &clip, 5, 3, "Cancel", 0x000000);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 60; ++x)
      EXPECT_EQ(half.at(x, y), x < clip.right ? whole.at(x, y) : 0xC0C0C0u) << x << "," << y;

  // Far outside the picture nothing is touched.
  vtrTextOut(&half.picture, nullptr, -500, 400, "Cancel", 0x000000);
}

TEST(TextOut, BoxesShowWhereTextLies) {
  int32_t width = 0, height = 0;
  vtrTextExtent("OK", &width, &height);
  Canvas canvas(40, 20, 0xC0C0C0);
  vtrTextBoxes(1, 0xFF00FF);
  vtrTextOut(&canvas.picture, nullptr, 4, 2, "OK", 0x000000);
  vtrTextBoxes(0, 0);
  RECT ink = canvas.inked(0xC0C0C0);
  EXPECT_EQ(ink.left, 4);
  EXPECT_EQ(ink.top, 2);
  EXPECT_EQ(ink.right, 4 + width);
  EXPECT_EQ(ink.bottom, 2 + height);
  EXPECT_EQ(canvas.at(4, 2), 0xFF00FFu);
}

TEST(WindowFrame, HitTestsFindTheCloseBoxCaptionAndClient) {
  const int32_t width = 200, height = 100;
  const struct {
    int32_t x, y, hit;
  } cases[] = {
      {width - 12, 10, VTR_HIT_CLOSE},
      {20, 10, VTR_HIT_CAPTION},
      {VTR_DIALOG_FRAME, VTR_DIALOG_FRAME + VTR_CAPTION_HEIGHT, VTR_HIT_CLIENT},
      {width - VTR_DIALOG_FRAME - 1, height - VTR_DIALOG_FRAME - 1, VTR_HIT_CLIENT},
      {1, 50, VTR_HIT_NOWHERE},
      {width, 50, VTR_HIT_NOWHERE},
  };
  for (auto& c : cases) EXPECT_EQ(vtrWindowHitTest(width, height, c.x, c.y), c.hit) << c.x;

  // The close box is drawn where it is hit: a raised square with a black cross.
  Canvas window(width, height, 0);
  ASSERT_TRUE(vtrPaintWindowFrame(&window.picture, "Caption"));
  EXPECT_EQ(window.at(width / 2, VTR_DIALOG_FRAME + 1), 0x800000u);  // the caption bar
  int32_t black = 0;
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = width - 25; x < width; ++x)
      if (window.at(x, y) == 0 && vtrWindowHitTest(width, height, x, y) == VTR_HIT_CLOSE) ++black;
  EXPECT_EQ(black, 26);  // two strokes two pixels wide crossing in seven rows
}

TEST(MessageBox, IsLaidOutFromItsTextAndAnswersItsButtons) {
  const char* text = "The width must be in the interval 2-9999";
  int32_t width = 0, height = 0, textWidth = 0;
  ASSERT_TRUE(vtrMessageBoxSize(text, "Input error", MB_OK | MB_ICONWARNING, &width, &height));
  vtrTextExtent(text, &textWidth, nullptr);
  EXPECT_GT(width, textWidth + 32);  // the text beside the icon
  // Two lines make it taller, not wider than the longer line needs.
  int32_t width2 = 0, height2 = 0;
  vtrMessageBoxSize("The width must be\nin the interval 2-9999", "Input error",
                    MB_OK | MB_ICONWARNING, &width2, &height2);
  EXPECT_LT(width2, width);
  EXPECT_GE(height2, height);

  // The OK button sits centred below the text.
  EXPECT_EQ(vtrMessageBoxButtonAt(text, "Input error", 0x30, width / 2, height - 20), IDOK);
  EXPECT_EQ(vtrMessageBoxButtonAt(text, "Input error", 0x30, width / 2, 30), 0);
  const struct {
    UINT type;
    int32_t enter, escape;
  } answers[] = {
      {MB_OK, IDOK, IDOK},
      {MB_OKCANCEL, IDOK, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO, 0},
      {MB_YESNOCANCEL, IDYES, IDCANCEL},
  };
  for (auto& a : answers) {
    EXPECT_EQ(vtrMessageBoxDefault(a.type), a.enter) << a.type;
    EXPECT_EQ(vtrMessageBoxEscape(a.type), a.escape) << a.type;
  }

  // Painted whole inside a larger picture, and nothing round it.
  Canvas canvas(width + 20, height + 20, 0x123456);
  ASSERT_TRUE(vtrPaintMessageBox(&canvas.picture, 10, 10, text, "Input error", 0x30));
  RECT box = canvas.inked(0x123456);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 10);
  EXPECT_EQ(box.right, 10 + width);
  EXPECT_EQ(box.bottom, 10 + height);
  // The warning icon: yellow inside a black outline.
  bool yellow = false;
  for (uint32_t p : canvas.pixels) yellow |= p == 0x00FFFF;
  EXPECT_TRUE(yellow);
}

}  // namespace
