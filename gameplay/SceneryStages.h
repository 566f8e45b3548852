#pragma once
// Which pieces of scenery fit a hero of a given size, and how big the ground under it is.
//
// Growth spans ten orders of magnitude of kcal, so the scenery is chosen on the decimal
// logarithm of the balance, the "world level": 0 at the start, 1.5 at 30 kcal, 3.5 at 3,000,
// 6.5 at 3 million, 8 at 100 million, 10 at 10 billion. Each layer fades in over one range
// of levels and out over a later one, the next layer already fading in, so the hero always
// stands in a world of its size: the room, then the house and its garden, the town, fields seen
// from high up and clouds, mountains, and at last space with the stars. The ground is a sphere
// under the hero's feet: so large at first that it reads as a flat lawn to the horizon, then small
// enough to show the planet's curve, and at the end a small planet the hero has outgrown.
//
// Pure functions of their arguments; the Scenery component applies them every frame.
#include <cstdint>

namespace gobble {

enum class SceneryLayer : uint8_t { Room, House, Town, Fields, Clouds, Mountains, Stars, Count };

class SceneryStages {
 public:
  // log10(1 + kcal); 0 for a balance of 0 or below.
  static float Level(int64_t kcal);
  // How much of `layer` shows at `level`: 0 hidden, 1 fully there.
  static float Weight(SceneryLayer layer, float level);
  // The ground sphere's radius as a multiple of the camera's distance to the hero: 600 (a flat
  // lawn) up to level 7, then shrinking to the planet (1.5 at level 8, 0.45 at level 10).
  static float GroundRadiusRatio(float level);
  // The radius for a camera `distance` away from the hero and `height` above its feet, that
  // draws as far as `farClip`: the ratio's radius, but never so flat that the horizon would lie
  // beyond 80 % of the far plane (the ground would end there with the sky below its edge).
  static float GroundRadius(float level, float distance, float height, float farClip);
  // 0 while the ground is a lawn in the level's own colour, 1 once the whole planet with its
  // seas and continents shows (levels 7 to 8).
  static float PlanetShare(float level);
};

}  // namespace gobble
