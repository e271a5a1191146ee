// The software 3D model on its own: perspective, transforms, groups, and
// the corner-painting fill over a background.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DibLib.h"
#include "Pictures.h"
#include "WipeInstance.h"
#include "tilt/help_3d.h"
#include "tilt/model_3d.h"

namespace {

using help_3d::MakePoint;
using help_3d::Project;
using help_3d::T3DPoint;
using help_3d::T3DScreenPoint;
using model_3d::T3DModel;
using testsupport::GlobalHandle;
using testsupport::Origin;
using testsupport::origin;
using testsupport::pixelOf;

// A provenance picture of one source as a global handle, as the model takes
// its textures.
HGLOBAL provenanceHandle(char source, int32_t w, int32_t h) {
  return DibLib::copy24(
      static_cast<const void*>(testsupport::provenancePicture(source, w, h)->data()));
}

HGLOBAL solidHandle(uint32_t color, int32_t w, int32_t h) {
  auto dib = testsupport::makeDib24(w, h, [color](int32_t, int32_t) { return color; });
  return DibLib::copy24(static_cast<const void*>(dib.data()));
}

struct ProjectionCase {
  T3DPoint point;
  int32_t x, y;
};

TEST(Project, FixedPerspectiveRoundsHalvesToEven) {
  const ProjectionCase cases[] = {
      {{100, -50, 0}, 100, -50},
      {{100, 0, 1000}, 50, 0},
      {{3, 0, 1000}, 2, 0},    // 1.5 to the even 2
      {{5, 0, 1000}, 2, 0},    // 2.5 to the even 2
      {{-3, 7, 1000}, -2, 4},  // -1.5 and 3.5
      {{10, 10, -500}, 20, 20},
      {{0.4, -0.6, 0}, 0, -1},
      // At or behind the viewer's plane a point has no place on the screen.
      {{100, 100, -1000}, -32768, -32768},
      {{0, 0, -1000}, -32768, -32768},
      {{5, 5, -4000}, -32768, -32768},
      // Just in front of it the offsets are held at the 32-bit limits.
      {{1, -1, -1000 + 1e-12}, 2147483647, -2147483647 - 1},
  };
  help_3d::T3DProjector keepingFactor;
  for (const auto& c : cases) {
    const T3DScreenPoint s = Project(c.point);
    EXPECT_EQ(s.X, c.x) << c.point.X << ", " << c.point.Y << ", " << c.point.Z;
    EXPECT_EQ(s.Y, c.y) << c.point.X << ", " << c.point.Y << ", " << c.point.Z;
    const T3DScreenPoint kept = keepingFactor(c.point);
    EXPECT_EQ(kept.X, s.X);
    EXPECT_EQ(kept.Y, s.Y);
  }
}

TEST(Transform, RowsTimesThePoint) {
  const help_3d::T3DMatrix m{{{1, 2, 3}, {0, -1, 0}, {0.5, 0, 2}}};
  const T3DPoint p = help_3d::Transform(m, MakePoint(4, 5, 6));
  EXPECT_EQ(p.X, 4 + 10 + 18);
  EXPECT_EQ(p.Y, -5);
  EXPECT_EQ(p.Z, 2 + 12);
}

void expectNear(const T3DPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.X, x, 1e-9);
  EXPECT_NEAR(p.Y, y, 1e-9);
  EXPECT_NEAR(p.Z, z, 1e-9);
}

TEST(T3DModel, PicturePlaneIsFourFansCoveringTheOutput) {
  GlobalHandle texture(provenanceHandle('A', 6, 4));
  struct Case {
    int32_t w, h;
    double left, top, right, bottom;
  } cases[] = {
      {8, 6, -4, -3, 3, 2},
      // An odd size has one more column right of the centre and one more row
      // below it: the plane reaches them.
      {9, 7, -4, -3, 4, 3},
  };
  for (const auto& c : cases) {
    T3DModel model(c.w, c.h);
    model.AddPicturePlane("Sheet", texture.get());
    ASSERT_EQ(model.FaceCount(), 4);
    const char* names[] = {"Sheet(1)", "Sheet(2)", "Sheet(3)", "Sheet(4)"};
    const double corners[4][2] = {
        {c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}};
    const double texels[4][2] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
    for (int f = 0; f < 4; ++f) {
      const help_3d::T3DFace& face = model.Face(f);
      EXPECT_EQ(face.name, names[f]);
      EXPECT_EQ(face.geometry.texture, -1);
      EXPECT_EQ(face.texture.texture, 0);
      for (int k = 0; k < 2; ++k) {
        const int corner = (f + k) % 4;
        expectNear(face.geometry.corner[k], corners[corner][0], corners[corner][1], 0);
        expectNear(face.texture.corner[k], texels[corner][0], texels[corner][1], 0);
      }
      expectNear(face.geometry.corner[2], 0, 0, 0);
      expectNear(face.texture.corner[2], 3, 2, 0);
    }
  }
}

TEST(T3DModel, TexturesAreListedOnce) {
  GlobalHandle a(provenanceHandle('A', 2, 2)), b(provenanceHandle('B', 2, 2));
  T3DModel model(4, 4);
  EXPECT_EQ(model.AddTexture(a.get()), 0);
  EXPECT_EQ(model.AddTexture(b.get()), 1);
  EXPECT_EQ(model.AddTexture(a.get()), 0);
  model.AddPicturePlane("P", b.get());
  model.SetBackground(a.get());
  EXPECT_EQ(model.TextureCount(), 2);
  EXPECT_EQ(model.Face(0).texture.texture, 1);
}

TEST(T3DModel, GroupsAreChosenByNameSubstring) {
  GlobalHandle texture(provenanceHandle('A', 4, 4));
  T3DModel model(8, 8);
  model.AddPicturePlane("Cube", texture.get());
  model.AddPicturePlane("Cube_Back", texture.get());
  model.AddPicturePlane("Lid", texture.get());
  model.Translate("Cube", 0, 0, 10);    // Cube(1)..(4) and Cube_Back(1)..(4)
  model.Translate("(2)", 1, 0, 0);      // the second face of every plane
  model.Translate("cube", 0, 0, 1000);  // case-sensitive: no face
  for (int32_t i = 0; i < model.FaceCount(); ++i) {
    const help_3d::T3DFace& face = model.Face(i);
    const double dz = face.name.rfind("Lid", 0) == 0 ? 0 : 10;
    const double dx = face.name.find("(2)") != std::string::npos ? 1 : 0;
    EXPECT_EQ(face.geometry.corner[2].Z, dz) << face.name;
    EXPECT_EQ(face.geometry.corner[2].X, dx) << face.name;
    // Texture corners never move.
    EXPECT_EQ(face.texture.corner[2].X, 2) << face.name;
    EXPECT_EQ(face.texture.corner[2].Y, 2) << face.name;
  }
}

TEST(T3DModel, RotationsTurnAboutTheirCentre) {
  GlobalHandle texture(provenanceHandle('A', 4, 4));
  // Corner 2 of every face is the plane's centre (0, 0, 0).
  auto centreAfter = [&](auto turn) {
    T3DModel model(8, 8);
    model.AddPicturePlane("P", texture.get());
    turn(model);
    return model.Face(0).geometry.corner[2];
  };
  // Corner 0 of face 1 is (-4, -4, 0); turning about it keeps it in place.
  const T3DPoint about = MakePoint(-4, -4, 0);
  T3DModel model(8, 8);
  model.AddPicturePlane("P", texture.get());
  model.RotateY("P", about, 37);
  expectNear(model.Face(0).geometry.corner[0], -4, -4, 0);

  // RotateY by 90 about (-100, 0, 0) takes a point 100 to its right to 100
  // behind it: x' = c x - s z, z' = s x + c z.
  expectNear(centreAfter([](T3DModel& m) { m.RotateY("P", MakePoint(-100, 0, 0), 90); }), -100, 0,
             100);
  expectNear(centreAfter([](T3DModel& m) { m.RotateY("P", MakePoint(-100, 0, 0), -90); }), -100, 0,
             -100);
  // RotateX by 90 about (0, -100, 0): y' = c y + s z, z' = -s y + c z.
  expectNear(centreAfter([](T3DModel& m) { m.RotateX("P", MakePoint(0, -100, 0), 90); }), 0, -100,
             -100);
  expectNear(centreAfter([](T3DModel& m) { m.RotateX("P", MakePoint(0, -100, 0), 30); }), 0,
             -100 + 100 * std::cos(M_PI / 6), -100 * std::sin(M_PI / 6));
}

// ---- rendering ----

TEST(T3DModelRender, WithoutFacesIsTheBackgroundResizedPlainly) {
  GlobalHandle background(provenanceHandle('B', 4, 4));
  T3DModel model(2, 2);
  model.SetBackground(background.get());
  GlobalHandle out(model.Render());
  ASSERT_NE(out.get(), nullptr);
  EXPECT_EQ(testsupport::sizeOf(out.get()), std::make_pair(2, 2));
  // Nearest source pixels, no smoothing.
  EXPECT_EQ(origin(pixelOf(out.get(), 0, 0)), (Origin{'B', 0, 0}));
  EXPECT_EQ(origin(pixelOf(out.get(), 1, 0)), (Origin{'B', 2, 0}));
  EXPECT_EQ(origin(pixelOf(out.get(), 0, 1)), (Origin{'B', 0, 2}));
  EXPECT_EQ(origin(pixelOf(out.get(), 1, 1)), (Origin{'B', 2, 2}));

  T3DModel empty(3, 2);
  GlobalHandle black(empty.Render());
  EXPECT_EQ(testsupport::sourceMap(black.get()), (std::vector<std::string>{"KKK", "KKK"}));
}

TEST(T3DModelRender, BackgroundMayBeTheFirstTexture) {
  GlobalHandle background(provenanceHandle('B', 2, 1));
  T3DModel model(2, 1);
  model.SetBackground(background.get());
  ASSERT_EQ(model.AddTexture(background.get()), 0);
  GlobalHandle out(model.Render());
  EXPECT_EQ(testsupport::sourceMap(out.get()), std::vector<std::string>{"BB"});
}

TEST(T3DModelRender, CornersTakeTheRoundedClampedTexturePixel) {
  // A 2 x 2 plane: every face is down to single pixels, so each paints its
  // corners.  Texture corners (4, 0), (2, 2) and (0, 4) of a 4 x 4 texture
  // round to column or row 4, which is clamped to 3.
  GlobalHandle texture(provenanceHandle('A', 4, 4)), background(provenanceHandle('B', 2, 2));
  T3DModel model(2, 2);
  model.AddPicturePlane("P", texture.get());
  model.SetBackground(background.get());
  GlobalHandle out(model.Render());
  EXPECT_EQ(origin(pixelOf(out.get(), 0, 0)), (Origin{'A', 0, 0}));
  EXPECT_EQ(origin(pixelOf(out.get(), 1, 0)), (Origin{'A', 3, 0}));
  EXPECT_EQ(origin(pixelOf(out.get(), 1, 1)), (Origin{'A', 2, 2}));
  EXPECT_EQ(origin(pixelOf(out.get(), 0, 1)), (Origin{'A', 0, 3}));
}

// Which pixels show the texture ('A') and which the background ('B'); any
// other value is '?'.
std::vector<std::string> coverage(HGLOBAL out) {
  auto [w, h] = testsupport::sizeOf(out);
  std::vector<std::string> rows;
  for (int32_t y = 0; y < h; ++y) {
    std::string row;
    for (int32_t x = 0; x < w; ++x) {
      const Origin o = origin(pixelOf(out, x, y));
      row += (o.source == 'A' || (o.source == 'B' && o.x == x && o.y == y)) ? o.source : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(T3DModelRender, FlatPlaneCoversEveryPixelAtAnySize) {
  for (auto [w, h] : {std::pair{8, 6}, {9, 7}, {64, 48}, {33, 2}, {1, 1}}) {
    GlobalHandle texture(provenanceHandle('A', 5, 3)), background(provenanceHandle('B', w, h));
    T3DModel model(w, h);
    model.AddPicturePlane("P", texture.get());
    model.SetBackground(background.get());
    GlobalHandle out(model.Render());
    EXPECT_EQ(coverage(out.get()), std::vector<std::string>(h, std::string(w, 'A')))
        << w << "x" << h;
    // The plane's corners show the texture's corners.
    EXPECT_EQ(origin(pixelOf(out.get(), 0, 0)), (Origin{'A', 0, 0}));
    if (w > 1) {
      EXPECT_EQ(origin(pixelOf(out.get(), w - 1, h - 1)), (Origin{'A', 4, 2}));
    }
  }
}

TEST(T3DModelRender, FartherPlaneIsSmallerAboutTheCentre) {
  // At z = 1000 everything is half as far from the centre: the corners
  // (-4, -4) and (3, 3) of an 8 x 8 plane land on (-2, -2) and (2, 2), 1.5
  // rounding to the even 2.
  GlobalHandle texture(provenanceHandle('A', 8, 8)), background(provenanceHandle('B', 8, 8));
  T3DModel model(8, 8);
  model.AddPicturePlane("P", texture.get());
  model.SetBackground(background.get());
  model.Translate("P", 0, 0, 1000);
  GlobalHandle out(model.Render());
  const std::vector<std::string> square = {"BBBBBBBB", "BBBBBBBB", "BBAAAAAB", "BBAAAAAB",
                                           "BBAAAAAB", "BBAAAAAB", "BBAAAAAB", "BBBBBBBB"};
  EXPECT_EQ(coverage(out.get()), square);
}

TEST(T3DModelRender, NearestFaceWinsWhateverTheOrderAdded) {
  GlobalHandle far(solidHandle(0x0000FF, 6, 4)), near(solidHandle(0x00FF00, 6, 4));
  GlobalHandle background(solidHandle(0x000000, 6, 4));
  T3DModel model(6, 4);
  model.SetBackground(background.get());
  model.AddPicturePlane("Far", far.get());
  model.AddPicturePlane("Near", near.get());
  model.Translate("Near", 0, 0, -10);
  GlobalHandle out(model.Render());
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(pixelOf(out.get(), x, y), 0x00FF00u) << x << "," << y;
  // Rendering sorted the faces nearest first and left the geometry alone.
  ASSERT_EQ(model.FaceCount(), 8);
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(model.Face(i).name.substr(0, 4), i < 4 ? "Near" : "Far(") << i;
    EXPECT_EQ(model.Face(i).depth, i < 4 ? -30 : 0);
    EXPECT_EQ(model.Face(i).geometry.corner[2].Z, i < 4 ? -10 : 0);
  }
}

TEST(T3DModelRender, NearPixelOfTheBackgroundColourIsPaintedOver) {
  // The near face paints pixels equal to the background there; those still
  // count as background, so the far face paints over them.
  GlobalHandle far(provenanceHandle('A', 6, 4)), near(solidHandle(0x123456, 6, 4));
  GlobalHandle background(solidHandle(0x123456, 6, 4));
  T3DModel model(6, 4);
  model.SetBackground(background.get());
  model.AddPicturePlane("Near", near.get());
  model.AddPicturePlane("Far", far.get());
  model.Translate("Near", 0, 0, -10);
  GlobalHandle out(model.Render());
  EXPECT_EQ(coverage(out.get()), std::vector<std::string>(4, "AAAAAA"));
}

TEST(T3DModelRender, UnreadableTexturesPaintNothing) {
  GlobalHandle background(provenanceHandle('B', 4, 2));
  auto eightBit = testsupport::makeDib(
      4, 2, 8, [](int32_t, int32_t) { return 1; }, std::vector<uint32_t>(256, 0x00FF00));
  GlobalHandle palettised(GlobalAlloc(GMEM_MOVEABLE, eightBit.size()));
  std::memcpy(GlobalLock(palettised.get()), eightBit.data(), eightBit.size());
  GlobalUnlock(palettised.get());
  GlobalHandle freed(provenanceHandle('A', 4, 2));
  HGLOBAL stale = freed.get();
  GlobalFree(freed.handle);
  freed.handle = nullptr;

  T3DModel model(4, 2);
  model.SetBackground(background.get());
  model.AddPicturePlane("Eight", palettised.get());
  model.AddPicturePlane("Stale", stale);
  GlobalHandle out(model.Render());
  EXPECT_EQ(testsupport::sourceMap(out.get()), (std::vector<std::string>{"BBBB", "BBBB"}));

  // A background that cannot be read, or a model without pixels, renders
  // nothing.
  T3DModel staleBackground(4, 2);
  staleBackground.SetBackground(stale);
  EXPECT_EQ(staleBackground.Render(), nullptr);
  EXPECT_EQ(T3DModel(0, 5).Render(), nullptr);
}

TEST(T3DModel, DeleteAndClearRemoveFaces) {
  GlobalHandle texture(provenanceHandle('A', 2, 2));
  T3DModel model(4, 4);
  model.AddPicturePlane("P", texture.get());
  model.Delete(1);
  model.Delete(7);
  ASSERT_EQ(model.FaceCount(), 3);
  EXPECT_EQ(model.Face(1).name, "P(3)");
  model.Clear();
  EXPECT_EQ(model.FaceCount(), 0);
  EXPECT_EQ(model.TextureCount(), 1);
}

// ---- triangles reaching the viewer's plane ----

TEST(T3DModelRender, PlaneBehindTheViewerPaintsNothing) {
  GlobalHandle texture(provenanceHandle('A', 8, 8)), background(provenanceHandle('B', 8, 8));
  T3DModel model(8, 8);
  model.AddPicturePlane("P", texture.get());
  model.SetBackground(background.get());
  model.Translate("P", 0, 0, -1000);
  GlobalHandle out(model.Render());
  EXPECT_EQ(coverage(out.get()), std::vector<std::string>(8, "BBBBBBBB"));
}

// A wide sheet hinged on its left edge, tilted 60 degrees away and slid
// along its own plane until that edge is behind the viewer: three of its
// four faces reach behind the viewer's plane.  Their parts in front of it
// still paint; the sheet shows in the columns left of its far edge.
TEST(T3DModelRender, FacesAcrossTheViewersPlanePaintTheirPartInFront) {
  const int32_t w = 1200, h = 60;
  GlobalHandle texture(provenanceHandle('A', 64, 48)), background(provenanceHandle('B', w, h));
  T3DModel model(w, h);
  model.AddPicturePlane("Sheet", texture.get());
  model.SetBackground(background.get());
  model.RotateY("Sheet", MakePoint(-w / 2, 0, 0), 60);
  const double s = 0.98;
  model.Translate("Sheet", -w * 0.5 * s, 0, -w * std::sin(M_PI / 3) * s);
  ASSERT_LT(model.Face(0).geometry.corner[0].Z, -1000);  // the hinge
  GlobalHandle out(model.Render());
  // The far edge at x = -588.5, z = 20 lands on column 23.  The top and
  // bottom rows lie just outside the far edge's reach and meet the sheet
  // only where its edges have come nearer the viewer, from column 20 on to
  // the left: those pixels come from the faces reaching behind the viewer.
  const auto rows = coverage(out.get());
  for (int32_t y = 0; y < h; ++y) {
    const size_t sheet = (y == 0 || y == h - 1) ? 21 : 24;
    EXPECT_EQ(rows[y], std::string(sheet, 'A') + std::string(w - sheet, 'B')) << "row " << y;
  }
}

}  // namespace

namespace {

// Render paints each corner once, where the halving first meets it, with
// doubles wherever they provably give the extended-precision result; it
// must give exactly the picture of the rule that paints every corner of
// every smallest triangle.
TEST(T3DModelRender, EqualsPaintingEveryCorner) {
  struct Pose {
    double turnX, turnY;  // degrees, about the plane's top and left edges
    double dx, dy, dz;    // then moved
  };
  const Pose poses[] = {
      {0, 0, 0, 0, 0},       {0, 0, 0.5, -0.5, 0},   {0, 40, 0, 0, 0},    {0, -60, 3, 0, -20},
      {25, 0, 0, 0, 300},    {-60, 0, 0, -7, -40},   {13, 71, -5, 2, 10}, {0, 89, 0, 0, 0},
      {0, 60, -30, 0, -960}, {0, 60, -60, 0, -1040}, {90, 0, 0, 0, 0},    {0, 0, 0, 0, -999.5},
  };
  // Few colours in both pictures, so that texture pixels often equal the
  // background pixel they land on.
  auto fewColours = [](int32_t w, int32_t h, uint32_t seed) {
    auto dib = testsupport::makeDib24(w, h, [seed](int32_t x, int32_t y) {
      return ((uint32_t(x) * 7 + uint32_t(y) * 3 + seed) % 3) * 0x404040u;
    });
    return DibLib::copy24(static_cast<const void*>(dib.data()));
  };
  for (auto [w, h] : {std::pair{16, 12}, {17, 9}, {64, 48}, {5, 31}, {1, 40}, {70, 1}}) {
    for (const Pose& pose : poses) {
      GlobalHandle texture(provenanceHandle('A', 13, 10)), other(fewColours(w + 3, h, 1));
      GlobalHandle background(fewColours(w, h, 2));
      auto build = [&](T3DModel& model) {
        model.SetBackground(background.get());
        model.AddPicturePlane("Sheet", texture.get());
        model.AddPicturePlane("Card", other.get());
        model.RotateX("Sheet", MakePoint(0, -h / 2, 0), pose.turnX);
        model.RotateY("Sheet", MakePoint(-w / 2, 0, 0), pose.turnY);
        model.Translate("Sheet", pose.dx, pose.dy, pose.dz);
        model.RotateY("Card", MakePoint(0, 0, 0), pose.turnY / 2);
        model.Translate("Card", 0, 0, 5);
      };
      T3DModel fast(w, h), everyCorner(w, h);
      build(fast);
      build(everyCorner);
      GlobalHandle one(fast.Render()), other2(everyCorner.RenderEveryCorner());
      ASSERT_NE(one.get(), nullptr);
      EXPECT_TRUE(testsupport::sameDib(one.get(), other2.get()))
          << w << "x" << h << " turn " << pose.turnX << "/" << pose.turnY << " move " << pose.dx
          << "," << pose.dy << "," << pose.dz;
    }
  }
}

}  // namespace
