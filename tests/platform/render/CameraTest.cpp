// Camera conventions: +X right, +Y up, +Z forward; viewport (0, 0) bottom-left.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using platform::Camera;

TEST(Camera, WorldPointsLandWhereAPlayerWouldSeeThem) {
  Camera cam;
  cam.position = {0, 0, -10};
  struct Case {
    glm::vec3 world;
    glm::vec3 expected;  // viewport x, y and distance
  };
  // A 90-degree vertical field of view at aspect 1: at distance 10 the view spans +-10.
  cam.fieldOfView = 90.0f;
  const Case cases[] = {
      {{0, 0, 0}, {0.5f, 0.5f, 10.0f}},  {{5, 0, 0}, {0.75f, 0.5f, 10.0f}},
      {{0, 10, 0}, {0.5f, 1.0f, 10.0f}}, {{-10, -10, 0}, {0.0f, 0.0f, 10.0f}},
      {{0, 0, 10}, {0.5f, 0.5f, 20.0f}},
  };
  for (const auto& c : cases) {
    const glm::vec3 v = cam.WorldToViewportPoint(c.world, 1.0f);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(v[i], c.expected[i], 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
  }
  const glm::vec3 s = cam.WorldToScreenPoint({5, 0, 0}, {540, 960});
  EXPECT_GT(s.x, 270.0f);
  EXPECT_NEAR(s.y, 480.0f, 1e-3f);
}

TEST(Camera, TurningAndRaysAgree) {
  Camera cam;
  // A quarter turn about +Y makes the camera look along +X, with -Z on its right.
  cam.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  EXPECT_NEAR(cam.Forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(cam.Right().z, -1.0f, 1e-5f);
  const glm::vec3 ahead = cam.WorldToViewportPoint({10, 0, 0}, 0.5625f);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  const platform::Ray ray = cam.ViewportPointToRay({0.5f, 0.5f}, 0.5625f);
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f);
  EXPECT_NEAR(ray.origin.x, cam.nearClip, 1e-4f);
  // A point off centre maps back onto its own ray.
  const platform::Ray corner = cam.ViewportPointToRay({0.9f, 0.2f}, 0.5625f);
  const glm::vec3 there =
      cam.WorldToViewportPoint(corner.origin + corner.direction * 7.0f, 0.5625f);
  EXPECT_NEAR(there.x, 0.9f, 1e-3f);
  EXPECT_NEAR(there.y, 0.2f, 1e-3f);
}

TEST(Camera, BrokenLensValuesStillGiveFiniteMatrices) {
  Camera cam;
  cam.fieldOfView = std::nanf("");
  cam.nearClip = -1.0f;
  cam.farClip = -5.0f;
  cam.orthographicSize = 0.0f;
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    const glm::mat4 p = cam.ProjectionMatrix(0.0f);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
  }
  EXPECT_TRUE(cam.Sees(31));
  cam.cullingMask = 1u << 5;
  EXPECT_TRUE(cam.Sees(5));
  EXPECT_FALSE(cam.Sees(0));
  EXPECT_FALSE(cam.Sees(32));
  EXPECT_FALSE(cam.Sees(-1));
}

}  // namespace
