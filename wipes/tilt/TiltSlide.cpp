#include "TiltSlide.h"

#include <algorithm>
#include <cmath>

#include "DibLib.h"
#include "Numeric.h"
#include "model_3d.h"

namespace TiltSlide {
namespace {

using help_3d::MakePoint;
using model_3d::T3DModel;
using numeric::Extended;
using numeric::kPi;

// The share of the transition spent tilting; the rest slides.
constexpr Extended kTiltShare = 0.3L;
constexpr Extended kSlideShare = 0.7L;
constexpr int32_t kMostTilt = 60;  // degrees
const char kSheet[] = "Cube_Front";

// Tilts the sheet by `degrees` about the edge it leaves by: that edge stays
// where it is and the far side of the sheet goes away from the viewer.
void tilt(T3DModel& model, int32_t direction, double degrees, int32_t width, int32_t height) {
  const double hW = static_cast<double>(numeric::Trunc(Extended(width) / 2));
  const double hH = static_cast<double>(numeric::Trunc(Extended(height) / 2));
  switch (direction) {
    case 0: model.RotateY(kSheet, MakePoint(hW, 0, 0), -degrees); break;    // right edge
    case 90: model.RotateX(kSheet, MakePoint(0, -hH, 0), -degrees); break;  // top edge
    case 180: model.RotateY(kSheet, MakePoint(-hW, 0, 0), degrees); break;  // left edge
    case 270: model.RotateX(kSheet, MakePoint(0, hH, 0), degrees); break;   // bottom edge
    default: break;
  }
}

// Moves the sheet tilted by 60 degrees along its own plane, over the hinge
// edge and towards the viewer; at s = 1 its far edge has reached the hinge
// line and the whole sheet lies outside the picture.
void slide(T3DModel& model, int32_t direction, Extended s, int32_t width, int32_t height) {
  const Extended c60 = std::cos(kPi / 3), s60 = std::sin(kPi / 3);
  const Extended along = (direction == 0 || direction == 180) ? width : height;
  const double sideways = static_cast<double>(along * c60 * s);
  const double nearer = static_cast<double>(-along * s60 * s);
  switch (direction) {
    case 0: model.Translate(kSheet, sideways, 0, nearer); break;
    case 90: model.Translate(kSheet, 0, -sideways, nearer); break;
    case 180: model.Translate(kSheet, -sideways, 0, nearer); break;
    case 270: model.Translate(kSheet, 0, sideways, nearer); break;
    default: break;
  }
}

bool isMotion(int32_t direction) {
  return direction == 0 || direction == 90 || direction == 180 || direction == 270;
}

}  // namespace

void resetOutOfRange(Settings& settings) {
  if (settings.degree % 90 != 0) {
    settings.degree = 180;
    settings.reverse = 0;
  }
}

namespace {

HGLOBAL renderWith(const wipes::Frame& frame, const Settings& settings,
                   HGLOBAL (T3DModel::*paint)()) {
  if (!DibLib::isSupportedDib(frame.a)) return nullptr;
  const DibLib::DibHeader header = DibLib::readHeader(frame.a);
  const int32_t width = header.biWidth, height = header.biHeight;
  // The working copies belong to the frame and are released with it.
  const DibLib::DibHandle a(DibLib::copy24(frame.a)), b(DibLib::copy24(frame.b));
  if (!a || !b) return nullptr;

  // The in form runs the out form's motion backwards from the opposite side.
  // Progress below 0 (a run of length 0) shows the first frame's picture.
  const bool in = settings.reverse != 0;
  const Extended p = std::clamp(frame.p, 0.0, 1.0);
  const Extended t = in ? 1 - p : p;
  const int64_t turned = in ? (int64_t(settings.degree) + 180) % 360 : settings.degree;
  const int32_t direction =
      isMotion(static_cast<int32_t>(turned)) ? static_cast<int32_t>(turned) : -1;

  T3DModel model(width, height);
  model.AddPicturePlane(kSheet, in ? b.get() : a.get());
  model.SetBackground(in ? a.get() : b.get());
  if (isMotion(direction)) {
    const double angle = t < kTiltShare
                             ? static_cast<double>(numeric::Round(kMostTilt * t / kTiltShare))
                             : kMostTilt;
    tilt(model, direction, angle, width, height);
    if (t >= kTiltShare) slide(model, direction, (t - kTiltShare) / kSlideShare, width, height);
  }
  return (model.*paint)();
}

}  // namespace

HGLOBAL render(const wipes::Frame& frame, const Settings& settings) {
  return renderWith(frame, settings, &T3DModel::Render);
}

HGLOBAL renderEveryCorner(const wipes::Frame& frame, const Settings& settings) {
  return renderWith(frame, settings, &T3DModel::RenderEveryCorner);
}

void Unit::decorate(plugin::PresentationState& state, const Settings& settings) {
  plugin::appendToName(state, settings.reverse ? " In (" : " Out (");
  switch (settings.degree) {
    case 0: plugin::appendToName(state, "Right)"); break;
    case 90: plugin::appendToName(state, "Up)"); break;
    case 180: plugin::appendToName(state, "Left)"); break;
    case 270: plugin::appendToName(state, "Down)"); break;
    default: break;
  }
}

}  // namespace TiltSlide
