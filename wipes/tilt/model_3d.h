// A small software renderer for textured flat shapes in space: named
// triangles, each carrying a picture, moved and turned by group, projected
// with a fixed perspective and painted nearest first over a background.
// There is no lighting and no smoothing: every painted pixel is one texture
// pixel.  Space and projection are those of help_3d.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "help_3d.h"
#include "vtrsys.h"

namespace model_3d {

// The ordered list the model keeps its faces and textures in.
template <class T>
using T3DList = std::vector<T>;

class T3DModel {
 public:
  // An empty model whose renders are width x height pixels.
  T3DModel(int32_t width, int32_t height);

  // The handle's position in the texture list; a handle not yet listed is
  // appended first.  The model never frees its textures: they must stay
  // valid until it has rendered.
  int32_t AddTexture(HGLOBAL texture);
  // The picture the faces are laid over (resized to the model's size).
  void SetBackground(HGLOBAL texture);

  // A flat rectangle covering the whole output at z = 0, carrying the
  // picture stretched over it: four fan triangles from its edges to its
  // centre, named name + "(1)" to name + "(4)" (top, right, bottom, left).
  void AddPicturePlane(const std::string& name, HGLOBAL texture);

  // Move the corners of every face whose name contains `name` (an exact,
  // case-sensitive substring); texture corners never move.
  void Translate(const std::string& name, double dx, double dy, double dz);
  // Turn them about `centre` by `degrees`: y' = c y + s z, z' = -s y + c z.
  void RotateX(const std::string& name, const help_3d::T3DPoint& centre, double degrees);
  // x' = c x - s z, z' = s x + c z.
  void RotateY(const std::string& name, const help_3d::T3DPoint& centre, double degrees);

  // A new 24-bit picture of the model's size that the caller owns: the
  // background with the faces painted over it, nearest first.  Null when the
  // model has no pixels or the background cannot be read.  Re-orders the
  // faces by depth; the geometry stays as it is.
  HGLOBAL Render();
  // The same picture painted by the rule itself: every corner of every
  // smallest triangle in turn.  Kept to check Render against; much slower.
  HGLOBAL RenderEveryCorner();

  int32_t FaceCount() const { return static_cast<int32_t>(faces_.size()); }
  const help_3d::T3DFace& Face(int32_t index) const { return *faces_[index]; }
  int32_t TextureCount() const { return static_cast<int32_t>(textures_.size()); }
  // Removes one face (by position); out-of-range positions change nothing.
  void Delete(int32_t index);
  void Clear();

 private:
  template <class FacePainter>
  HGLOBAL renderWith();
  void transform(const std::string& name, const help_3d::T3DMatrix& matrix);
  void addFace(const std::string& name, const help_3d::T3DPoint (&corners)[3],
               const help_3d::T3DPoint (&textureCorners)[3], int32_t texture);

  T3DList<std::unique_ptr<help_3d::T3DFace>> faces_;
  T3DList<HGLOBAL> textures_;
  int32_t width_;
  int32_t height_;
  int32_t background_ = -1;  // texture index, -1 for none (a black background)
};

}  // namespace model_3d
