#include <gtest/gtest.h>

#include "platform/audio/AmbientBed.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Spatial.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

struct SpatialCase {
    const char* what;
    Vec3 source;  // the listener stands at the origin, turned 90 degrees right (facing +x)
    float gain, pan;
};

// Facing +x, the listener's right is -z and its left +z.
TEST(SpatialMix, GainAndPanFollowWhereTheSoundIsFromTheListener) {
    const Quat facingEast = eulerToQuat({0, 90, 0});
    const SpatialCase cases[] = {
        {"in front, inside the near range", {2, 0, 0}, 1.0f, 0.0f},
        {"in front, twice the near range", {6, 0, 0}, 0.5f, 0.0f},
        {"to the left", {0, 0, 6}, 0.5f, -1.0f},
        {"to the right", {0, 0, -6}, 0.5f, 1.0f},
        {"behind", {-6, 0, 0}, 0.375f, 0.0f},
        {"past the far end", {0, 0, 61}, 0.0f, 0.0f},
    };
    for (const SpatialCase& c : cases) {
        audio::SpatialMix m = audio::spatialMix({0, 0, 0}, facingEast, c.source, 3, 60);
        EXPECT_NEAR(m.gain, c.gain, 0.01f) << c.what;
        EXPECT_NEAR(m.pan, c.pan, 0.01f) << c.what;
    }
    // Gain falls all the way across the range, reaching silence at its far end.
    float last = 2;
    for (float d = 3; d <= 60; d += 3) {
        float g = audio::spatialMix({0, 0, 0}, facingEast, {d, 0, 0}, 3, 60).gain;
        EXPECT_LT(g, last) << d;
        last = g;
    }
    EXPECT_EQ(last, 0.0f);
}

const char* kSpatialScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Cat", "transform": {"position": [-12, 0, 0]},
   "components": [{"type": "AudioSource", "spatial": true, "minDistance": 3, "maxDistance": 60}]},
  {"name": "Button", "transform": {"position": [-12, 0, 0]}, "components": [{"type": "AudioSource"}]}
]})";

// What the game hears from a sound in the world, and from the UI at the same spot.
class SpatialSources : public WorldTest {};

TEST_F(SpatialSources, SoundsInTheWorldArePlacedAndTheUiStaysCentred) {
    load(kSpatialScene);
    frames(1);
    Asset<AudioClip> clip(AudioClip::fromSamples("meow", 1, 8000, std::vector<int16_t>(800, 1000)), "");
    audio::clearRecorded();
    obj("Cat").getComponent<AudioSource>()->playOneShot(clip);
    obj("Button").getComponent<AudioSource>()->playOneShot(clip);
    const auto& plays = audio::recordedPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0].volume, 0.25f, 0.01f);  // 12 m away with 3 m of full volume
    EXPECT_NEAR(plays[0].pan, -1.0f, 0.01f);     // on the camera's left
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(plays[1].pan, 0.0f);
}

// A bed swells near its places and, when driven by speed, with how fast the listener moves.
TEST(AmbientBedLevel, FollowsDistanceToItsPlacesAndSpeed) {
    AmbientBed waves;
    waves.places = {{0, 0, 60}, {100, 0, 60}};
    waves.nearDistance = 10;
    waves.farDistance = 50;
    EXPECT_FLOAT_EQ(waves.targetLevel({100, 0, 55}, 0), 1.0f);  // near the second place
    EXPECT_FLOAT_EQ(waves.targetLevel({0, 0, -40}, 0), 0.0f);   // 100 m inland
    const float mid = waves.targetLevel({0, 0, 30}, 0);
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);

    AmbientBed wind;
    wind.speedStart = 4;
    wind.speedForFull = 16;
    EXPECT_FLOAT_EQ(wind.targetLevel({}, 2), 0.0f);  // walking
    EXPECT_NEAR(wind.targetLevel({}, 10), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(wind.targetLevel({}, 30), 1.0f);  // a dive
}

}  // namespace
}  // namespace mw::test
