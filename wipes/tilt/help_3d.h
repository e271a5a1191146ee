// Records and free functions of the small 3D renderer: points in space,
// triangles, faces, a 3 x 3 matrix, and the fixed perspective.
//
// Space: x to the right, y downward (like picture rows), z away from the
// viewer.  The picture plane is z = 0, one unit is one pixel, and its origin
// is the centre of the output picture.  The viewer sits at z = -1000 on the
// axis through that centre.
#pragma once

#include <cstdint>
#include <string>

#include "Numeric.h"

namespace help_3d {

struct T3DPoint {
  double X, Y, Z;
};

// Three corners; a texture triangle carries the index of its texture, a
// geometry triangle -1.
struct T3DTriangle {
  T3DPoint corner[3];
  int32_t texture;
};

// A triangle in space and the same three corners in the pixel coordinates of
// its texture (Z = 0); corner i of one is corner i of the other.
struct T3DFace {
  T3DTriangle geometry;
  T3DTriangle texture;
  double depth;  // sum of the corners' z, recomputed by every render
  std::string name;
};

// Row by row: m[row][column].
struct T3DMatrix {
  double m[3][3];
};

// Offsets on the screen from the picture centre.
struct T3DScreenPoint {
  int32_t X, Y;
};

inline constexpr double kViewerZ = -1000;
// Where a point at or behind the viewer's plane lands: it cannot be projected.
inline constexpr int32_t kUnprojectable = -32768;

T3DPoint MakePoint(double x, double y, double z);

// x' = m11 x + m12 y + m13 z, and so on for y' and z'.
T3DPoint Transform(const T3DMatrix& matrix, const T3DPoint& point);

// Whether the point lies in front of the viewer's plane.
inline bool IsProjectable(const T3DPoint& point) { return point.Z > kViewerZ; }

// The perspective: with f = 1000 / (1000 + z), (Round(x f), Round(y f)),
// halves to even; (-32768, -32768) for a point that is not in front of the
// viewer.  Offsets beyond 32 bits are held at the 32-bit limits.
T3DScreenPoint Project(const T3DPoint& point);

// The same perspective, keeping the last z and its factor: the points of
// one plane parallel to the screen then cost no division.
class T3DProjector {
 public:
  T3DScreenPoint operator()(const T3DPoint& point);

 private:
  double lastZ_ = 0;
  numeric::Extended factor_ = 1;
};

}  // namespace help_3d
