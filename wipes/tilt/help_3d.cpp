/*
 * Transforms points and projects them onto the screen. Transform sums each matrix row in extended
 * precision. Project and T3DProjector both apply the viewer's perspective through scaled and
 * screenOffset, so they round and clamp alike. The projector also keeps the factor of the last z
 * it saw.
 */
#include "help_3d.h"

#include <cmath>
#include <limits>

namespace help_3d {
namespace {

using numeric::Extended;

// x f rounded halves to even; held at the 32-bit limits where a point close
// to the viewer's plane would throw it further.
int32_t screenOffset(Extended scaled) {
  constexpr Extended lowest = std::numeric_limits<int32_t>::min();
  constexpr Extended highest = std::numeric_limits<int32_t>::max();
  // A NaN offset has no limit to be held at, so it is reported as unprojectable.
  if (std::isnan(scaled)) return kUnprojectable;
  return static_cast<int32_t>(numeric::Round(numeric::clampTo(scaled, lowest, highest)));
}

T3DScreenPoint scaled(const T3DPoint& point, Extended factor) {
  return {screenOffset(point.X * factor), screenOffset(point.Y * factor)};
}

constexpr T3DScreenPoint kBehindViewer{kUnprojectable, kUnprojectable};

}  // namespace

T3DPoint MakePoint(double x, double y, double z) { return {x, y, z}; }

T3DPoint Transform(const T3DMatrix& matrix, const T3DPoint& point) {
  const auto& m = matrix.m;
  auto row = [&](int r) {
    return static_cast<double>(Extended(m[r][0]) * point.X + Extended(m[r][1]) * point.Y +
                               Extended(m[r][2]) * point.Z);
  };
  return {row(0), row(1), row(2)};
}

T3DScreenPoint Project(const T3DPoint& point) {
  if (!IsProjectable(point)) return kBehindViewer;
  // With z = 1000 the factor is 0.5, so the point (300, -101) lands at (150, -50), because -50.5
  // rounds to the even -50.
  return scaled(point, 1000 / (1000 + Extended(point.Z)));
}

T3DScreenPoint T3DProjector::operator()(const T3DPoint& point) {
  if (!IsProjectable(point)) return kBehindViewer;
  // The starting pair of z = 0 and factor 1 is already right for the picture plane, so points at z
  // = 0 never divide.
  if (point.Z != lastZ_) {
    lastZ_ = point.Z;
    factor_ = 1000 / (1000 + Extended(point.Z));
  }
  return scaled(point, factor_);
}

}  // namespace help_3d
