// How the standard controls and the form look: a plain, classic look of
// silver faces and three-dimensional edges (white and light grey where the
// light falls, grey and dark grey in the shade), black text in the system's
// user-interface font, greyed text on disabled controls.  The form paints
// every visible control at its place, parents first, through PaintTo.
#include <algorithm>

#include "Forms.h"
#include "StdCtrls.h"

namespace ui {
namespace {

void fill(TCanvas& c, const TRect& r, TColor color) {
  c.Brush.Color = color;
  c.FillRect(r);
}

// A one-pixel edge round the rectangle: `topLeft` along the top and left
// sides, `bottomRight` along the bottom and right sides (the two corners
// where they meet take the bottom-right colour).
void edge(TCanvas& c, const TRect& r, TColor topLeft, TColor bottomRight) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  uint32_t light = ColorToRGB(topLeft), dark = ColorToRGB(bottomRight);
  for (int32_t x = r.Left; x < r.Right - 1; ++x) c.SetPixel(x, r.Top, light);
  for (int32_t y = r.Top; y < r.Bottom - 1; ++y) c.SetPixel(r.Left, y, light);
  for (int32_t x = r.Left; x < r.Right; ++x) c.SetPixel(x, r.Bottom - 1, dark);
  for (int32_t y = r.Top; y < r.Bottom; ++y) c.SetPixel(r.Right - 1, y, dark);
}

// The well of an edit, a list or a check box: shaded above and left.
void sunken(TCanvas& c, const TRect& r) {
  edge(c, r, clBtnShadow, clBtnHighlight);
  edge(c, Inflate(r, -1), cl3DDkShadow, cl3DLight);
}

// A button face standing out: lit above and left.
void raised(TCanvas& c, const TRect& r) {
  edge(c, r, clBtnHighlight, cl3DDkShadow);
  edge(c, Inflate(r, -1), cl3DLight, clBtnShadow);
}

// A caption without its accelerator marks ("&&" stands for "&"), and the
// index of the underlined character, or -1.
struct Accel {
  std::string text;
  int32_t underlined = -1;
};

Accel stripAccel(const std::string& caption) {
  Accel a;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&') a.underlined = int32_t(a.text.size());
    }
    a.text += caption[i];
  }
  return a;
}

void drawAccelText(TCanvas& c, int32_t x, int32_t y, const Accel& a, TColor color) {
  c.Font.Color = color;
  c.TextOut(x, y, a.text);
  if (a.underlined < 0) return;
  int32_t from = x + c.TextWidth(a.text.substr(0, size_t(a.underlined)));
  int32_t to = x + c.TextWidth(a.text.substr(0, size_t(a.underlined) + 1));
  uint32_t value = ColorToRGB(color);
  int32_t underline = y + vtrTextAscent() + 1;
  for (int32_t ux = from; ux < to; ++ux) c.SetPixel(ux, underline, value);
}

// A caption in black, or greyed: grey with a white shadow below right.
void drawCaption(TCanvas& c, int32_t x, int32_t y, const Accel& a, bool enabled) {
  if (enabled) {
    drawAccelText(c, x, y, a, clBtnText);
    return;
  }
  drawAccelText(c, x + 1, y + 1, a, clBtnHighlight);
  drawAccelText(c, x, y, a, clBtnShadow);
}

// Rows of a small picture: '#' draws, anything else leaves the pixel.
template <size_t N>
void drawRows(TCanvas& c, int32_t x, int32_t y, const char* const (&rows)[N], TColor color) {
  uint32_t value = ColorToRGB(color);
  for (size_t row = 0; row < N; ++row)
    for (int32_t column = 0; rows[row][column]; ++column)
      if (rows[row][column] == '#') c.SetPixel(x + column, y + int32_t(row), value);
}

constexpr const char* kCheckMark[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};
constexpr const char* kDownArrow[] = {"#######", ".#####.", "..###..", "...#..."};

// The round well of a radio button, 12 by 12: the outer ring shaded on the
// upper left half and lit on the lower right, the inner ring dark grey and
// light grey, white inside, and the black dot of a checked button.
void drawRadio(TCanvas& c, int32_t x, int32_t y, bool checked, bool enabled) {
  static const char* const kRings[] = {
      "....gggg....", "..ggddddgg..", ".gddwwwwddh.", ".gdwwwwwwlh.",
      "gdwwwwwwwwlh", "gdwwwwwwwwlh", "gdwwwwwwwwlh", "gdwwwwwwwwlh",
      ".gdwwwwwwlh.", ".gllwwwwllh.", "..hhllllhh..", "....hhhh....",
  };
  for (int32_t row = 0; row < 12; ++row)
    for (int32_t column = 0; column < 12; ++column) {
      TColor color;
      switch (kRings[row][column]) {
        case 'g': color = clBtnShadow; break;
        case 'd': color = cl3DDkShadow; break;
        case 'h': color = clBtnHighlight; break;
        case 'l': color = cl3DLight; break;
        case 'w': color = enabled ? clWindow : clBtnFace; break;
        default: continue;
      }
      c.SetPixel(x + column, y + row, ColorToRGB(color));
    }
  if (!checked) return;
  static const char* const kDot[] = {".##.", "####", "####", ".##."};
  drawRows(c, x + 4, y + 4, kDot, enabled ? clBtnText : clGrayText);
}

}  // namespace

// ---- labels, bevels, group boxes ----

void TLabel::PaintTo(TCanvas& c) { drawCaption(c, 0, 0, stripAccel(Caption()), Enabled()); }

void TBevel::PaintTo(TCanvas& c) {
  TColor shade = style_ == "bsRaised" ? clBtnHighlight : clBtnShadow;
  TColor light = style_ == "bsRaised" ? clBtnShadow : clBtnHighlight;
  const int32_t w = Width(), h = Height();
  auto hline = [&](int32_t y, TColor color) { fill(c, Rect(0, y, w, y + 1), color); };
  auto vline = [&](int32_t x, TColor color) { fill(c, Rect(x, 0, x + 1, h), color); };
  if (shape_ == "bsBox") {
    edge(c, ClientRect(), shade, light);
  } else if (shape_ == "bsFrame") {
    edge(c, ClientRect(), shade, light);
    edge(c, Inflate(ClientRect(), -1), light, shade);
  } else if (shape_ == "bsTopLine") {
    hline(0, shade), hline(1, light);
  } else if (shape_ == "bsBottomLine") {
    hline(h - 2, shade), hline(h - 1, light);
  } else if (shape_ == "bsLeftLine") {
    vline(0, shade), vline(1, light);
  } else if (shape_ == "bsRightLine") {
    vline(w - 2, shade), vline(w - 1, light);
  }
  // bsSpacer draws nothing.
}

void TGroupBox::PaintTo(TCanvas& c) {
  Accel caption = stripAccel(Caption());
  int32_t textHeight = c.TextHeight("Hg");
  // An etched frame whose top runs through the middle of the caption.
  TRect frame = Rect(0, textHeight / 2, Width(), Height());
  edge(c, frame, clBtnShadow, clBtnHighlight);
  edge(c, Inflate(frame, -1), clBtnHighlight, clBtnShadow);
  if (caption.text.empty()) return;
  fill(c, Rect(6, 0, 8 + c.TextWidth(caption.text) + 2, textHeight), Color());
  drawCaption(c, 8, 0, caption, Enabled());
}

// ---- buttons ----

bool TButton::ShowsDefaultFrame() const {
  if (Focused()) return true;
  TForm* form = Form();
  return Default() && form && !dynamic_cast<TButton*>(form->ActiveControl());
}

void TButton::PaintTo(TCanvas& c) {
  TRect r = ClientRect();
  TForm* form = Form();
  bool pushed = form && form->PressedControl() == this;
  fill(c, r, clBtnFace);
  if (ShowsDefaultFrame()) {
    edge(c, r, clBlack, clBlack);
    r = Inflate(r, -1);
  }
  if (pushed)
    edge(c, r, clBtnShadow, clBtnShadow);
  else
    raised(c, r);
  Accel caption = stripAccel(Caption());
  int32_t shift = pushed ? 1 : 0;
  int32_t x = r.Left + (r.Width() - c.TextWidth(caption.text)) / 2 + shift;
  int32_t y = r.Top + (r.Height() - c.TextHeight(caption.text)) / 2 + shift;
  drawCaption(c, x, y, caption, Enabled());
  if (Focused()) c.DrawFocusRect(Inflate(r, -3));
}

void TCheckBox::PaintTo(TCanvas& c) {
  const int32_t boxTop = (Height() - 13) / 2;
  TRect box = Rect(0, boxTop, 13, boxTop + 13);
  sunken(c, box);
  fill(c, Inflate(box, -2), Enabled() ? clWindow : clBtnFace);
  if (Checked()) drawRows(c, 3, boxTop + 3, kCheckMark, Enabled() ? clBtnText : clGrayText);
  Accel caption = stripAccel(Caption());
  TSize size = c.TextExtent(caption.text);
  int32_t y = (Height() - size.cy) / 2;
  drawCaption(c, 17, y, caption, Enabled());
  if (Focused()) c.DrawFocusRect(Rect(15, y - 1, 17 + size.cx + 2, y + size.cy + 1));
}

void TRadioButton::PaintTo(TCanvas& c) {
  drawRadio(c, 0, (Height() - 12) / 2, Checked(), Enabled());
  Accel caption = stripAccel(Caption());
  TSize size = c.TextExtent(caption.text);
  int32_t y = (Height() - size.cy) / 2;
  drawCaption(c, 17, y, caption, Enabled());
  if (Focused()) c.DrawFocusRect(Rect(15, y - 1, 17 + size.cx + 2, y + size.cy + 1));
}

// ---- edits and lists ----

TPoint TEdit::TextOrigin() const {
  int32_t textHeight = 0;
  vtrTextExtent("", nullptr, &textHeight);
  return TPoint{3, (Height() - textHeight) / 2};
}

TRect TEdit::CaretRect() const {
  TPoint origin = TextOrigin();
  int32_t width = 0, height = 0;
  vtrTextExtent(Text().c_str(), &width, &height);
  return Rect(origin.X + width, origin.Y, origin.X + width + 1, origin.Y + height);
}

void TEdit::PaintTo(TCanvas& c) {
  TRect r = ClientRect();
  sunken(c, r);
  TRect inside = Inflate(r, -2);
  fill(c, inside, Enabled() ? Color() : clBtnFace);
  // The text and the caret stay inside the well.
  TRect saved = c.ClipRect();
  c.SetClip(Intersect(saved, Offset(inside, c.Origin().X, c.Origin().Y)));
  TPoint origin = TextOrigin();
  c.Font.Color = Enabled() ? clWindowText : clGrayText;
  c.TextOut(origin.X, origin.Y, Text());
  if (Focused() && Enabled()) fill(c, CaretRect(), clWindowText);
  c.SetClip(saved);
}

void TComboBox::PaintTo(TCanvas& c) {
  TRect r = ClientRect();
  sunken(c, r);
  TRect inside = Inflate(r, -2);
  fill(c, inside, Enabled() ? Color() : clBtnFace);
  // The arrow button at the right, as wide as a scroll bar.
  TRect button = Rect(inside.Right - 16, inside.Top, inside.Right, inside.Bottom);
  fill(c, button, clBtnFace);
  raised(c, button);
  drawRows(c, button.Left + (button.Width() - 7) / 2, button.Top + (button.Height() - 4) / 2,
           kDownArrow, Enabled() ? clBtnText : clGrayText);
  TRect textArea = Rect(inside.Left, inside.Top, button.Left, inside.Bottom);
  TRect saved = c.ClipRect();
  c.SetClip(Intersect(saved, Offset(textArea, c.Origin().X, c.Origin().Y)));
  // The focused list shows its item selected.
  bool selected = Focused() && Enabled();
  TRect selection = Inflate(textArea, -1);
  if (selected) fill(c, selection, clHighlight);
  c.Font.Color = !Enabled() ? clGrayText : selected ? clHighlightText : clWindowText;
  c.TextOut(textArea.Left + 2, (Height() - c.TextHeight(Text())) / 2, Text());
  if (selected) c.DrawFocusRect(selection);
  c.SetClip(saved);
}

// ---- panels ----

void TPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  fill(c, r, Color());
  for (const std::string* bevel : {&bevelOuter_, &bevelInner_}) {
    if (*bevel == "bvRaised")
      edge(c, r, clBtnHighlight, clBtnShadow);
    else if (*bevel == "bvLowered")
      edge(c, r, clBtnShadow, clBtnHighlight);
    else
      continue;
    r = Inflate(r, -1);
  }
  if (Caption().empty()) return;
  Accel caption = stripAccel(Caption());
  TSize size = c.TextExtent(caption.text);
  drawCaption(c, (Width() - size.cx) / 2, (Height() - size.cy) / 2, caption, Enabled());
}

// ---- the form ----

namespace {

// Paints the visible children of `parent` whose client area starts at
// `origin` of the bitmap, inside `clip`: the controls that are no windows
// first, then the windowed ones above them, each before its own children.
void paintChildren(const TWinControl& parent, TCanvas& c, TPoint origin, const TRect& clip) {
  for (bool windowed : {false, true})
    for (int32_t i = 0; i < parent.ControlCount(); ++i) {
      TControl* child = parent.Controls(i);
      auto* container = dynamic_cast<TWinControl*>(child);
      if (!child->Visible() || (container != nullptr) != windowed) continue;
      TPoint at{origin.X + child->Left(), origin.Y + child->Top()};
      TRect bounds = Rect(at.X, at.Y, at.X + child->Width(), at.Y + child->Height());
      TRect childClip = child->ClipsToBounds() ? Intersect(clip, bounds) : clip;
      if (childClip.Width() <= 0 || childClip.Height() <= 0) continue;
      c.SetOrigin(at);
      c.SetClip(childClip);
      child->PaintTo(c);
      if (container) paintChildren(*container, c, at, childClip);
    }
}

}  // namespace

void TForm::PaintClient(TBitmap& bitmap) {
  bitmap.SetSize(ClientWidth(), ClientHeight(), ColorToRGB(Color()));
  TCanvas& c = bitmap.Canvas();
  TRect whole = Rect(0, 0, ClientWidth(), ClientHeight());
  c.SetOrigin(TPoint{0, 0});
  c.SetClip(whole);
  paintChildren(*this, c, TPoint{0, 0}, whole);
  c.ResetClip();
}

bool TForm::PaintWindow(const VtrPicture& picture) {
  if (!picture.pixels || picture.width != Width() || picture.height != Height()) return false;
  TBitmap window(Width(), Height(), ColorToRGB(Color()));
  VtrPicture whole{window.Data(), window.Width(), window.Height()};
  if (frame() > 0) vtrPaintWindowFrame(&whole, Caption().c_str());
  TBitmap client;
  PaintClient(client);
  window.Canvas().Draw(frame(), frame() + caption(), client);
  std::copy(window.Data(), window.Data() + size_t(Width()) * size_t(Height()), picture.pixels);
  return true;
}

}  // namespace ui
