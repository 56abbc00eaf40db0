#include "platform/render/SurfaceCheck.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class SurfaceCheck : public WorldTest {};

// A 10 x 10 m ground plane and a second renderer placed as each case says.
TEST_F(SurfaceCheck, FlagsLevelTopFacesWithinACentimetreOverAnOverlap) {
    struct Case {
        const char* transform;
        const char* mesh;
        bool flagged;
    } cases[] = {
        {R"("position": [3, 0.005, 0])", "Plane", true},                      // overlapping, 5 mm apart
        {R"("position": [0, -0.495, 0])", "Cube", true},                      // a box top flush with it
        {R"("position": [0, 0.02, 0])", "Plane", false},                      // 2 cm apart
        {R"("position": [10.5, 0, 0])", "Plane", false},                      // side by side
        {R"("position": [3, 0, 0], "rotation": [3, 0, 0])", "Plane", false},  // a sloping shore
    };
    for (const auto& c : cases) {
        load(std::string(R"({"objects": [
          {"name": "Grass", "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
          {"name": "Sand", "transform": {)") +
             c.transform + R"(}, "components": [{"type": "MeshRenderer", "mesh": ")" + c.mesh + R"("}]}]})");
        std::vector<std::string> problems;
        findCoplanarSurfaces("scenes/Test.json", world.roots(), problems);
        ASSERT_EQ(!problems.empty(), c.flagged) << c.transform;
        if (c.flagged) {
            EXPECT_NE(problems[0].find("scenes/Test.json: depth fighting"), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find("\"Sand\""), std::string::npos) << problems[0];
        }
    }
}

}  // namespace
}  // namespace mw::test
