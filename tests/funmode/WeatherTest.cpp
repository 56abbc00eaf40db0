/*
 * Drives the fun mode's weather panel, day and night switch and timed snow shower inside one small
 * JSON scene. The fixture loads the scene, runs a frame so the components can start, and keeps
 * pointers to the weather selection and the hub whose bar the panel hides and returns. Sky colours
 * serve as identifiers: the tests read the active sky back as a number and compare it with the
 * chosen weather and time of day. The shower test uses its own component and depends on elapsed
 * time alone, so its waits add up across the whole test.
 */
#include "funmode/DayNight.h"
#include "funmode/DuckFeatures.h"
#include "funmode/WeatherSelection.h"
#include "funmode/WeatherSystem.h"
#include "platform/render/Light.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The sky colours are row numbers: blue holds the slot from 1 to 4 and green is 1 for the night
// set. Slot 1 is clear, then rain, snow and wind, one place ahead of the particle list, which has
// no entry for clear weather.
const char* kWeatherScene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings"}]},
  {"name": "Hub", "components": [{"type": "DuckFeatures", "Hero": "Gull", "Feature_Buttons": ["Bar"]}]},
  {"name": "Bar"}, {"name": "Gull", "transform": {"position": [3, 0, -4]}},
  {"name": "Panel", "active": false},
  {"name": "Rain", "active": false}, {"name": "Snow", "active": false}, {"name": "Wind", "active": false},
  {"name": "Weather", "components": [{"type": "WeatherSelection", "Weather_Panel": "Panel",
     "Weather_Particles": ["Rain", "Snow", "Wind"],
     "Sky": [{"skyTop": "#000001"}, {"skyTop": "#000002"}, {"skyTop": "#000003", "fog": true},
             {"skyTop": "#000004"}],
     "NightSky": [{"skyTop": "#000101"}, {"skyTop": "#000102"}, {"skyTop": "#000103"},
                  {"skyTop": "#000104"}]}]},
  {"name": "Sun"}, {"name": "Moon", "active": false},
  {"name": "Cam0", "active": false}, {"name": "Cam1"}, {"name": "NightCam", "active": false},
  {"name": "Time", "components": [{"type": "DayNight", "Day": "Sun", "Night": "Moon",
     "Cams": ["Cam0", "Cam1", "Cam0"], "NightCam": "NightCam"}]},
  {"name": "Flurry", "transform": {"position": [0, 12, 0]}},
  {"name": "Shower", "components": [{"type": "WeatherSystem", "snow": "Flurry", "player": "Gull"}]}
]})";

class FunWeather : public WorldTest {
  protected:
    void SetUp() override {
        load(kWeatherScene);
        frames(1);
        w = obj("Weather").getComponent<WeatherSelection>();
        hub = obj("Hub").getComponent<DuckFeatures>();
    }
    // Names are joined in the order of this list, not in the order they were switched on, so an
    // open panel over snow reads "Panel Snow".
    std::string visible() {
        std::string s;
        for (const char* n : {"Panel", "Rain", "Snow", "Wind", "Bar"})
            if (obj(n).activeSelf()) s += std::string(s.empty() ? "" : " ") + n;
        return s;
    }
    // Packs green and blue into one integer, adding a half so that the float channels round back
    // to their bytes. For example #000102 gives 1 * 256 + 2 = 258, the night's rain.
    int skyTop() const {
        const Color c = RenderSettings::active()->skyTop;
        return static_cast<int>(c.g * 255 + 0.5f) * 256 + static_cast<int>(c.b * 255 + 0.5f);
    }
    WeatherSelection* w = nullptr;
    DuckFeatures* hub = nullptr;
};

TEST_F(FunWeather, PanelAndChoicesSwitchParticlesSkyAndControls) {
    EXPECT_EQ(skyTop(), 1);  // clear at the start, the hub's controls left off
    EXPECT_EQ(visible(), "");
    hub->ControllsOn();
    struct Step {
        void (*op)(WeatherSelection&);
        const char* visible;
        int count;
        int sky;
    } steps[] = {
        {[](WeatherSelection& x) { x.Weather_Panel_On_Off(); }, "Panel", 1, 1},  // opening takes the bar away
        {[](WeatherSelection& x) { x.Weather_Panel_On_Off(); }, "Bar", 2, 1},    // closing gives it back
        {[](WeatherSelection& x) { x.Weather_Panel_On_Off(); }, "Panel", 3, 1},
        {[](WeatherSelection& x) { x.Snow(); }, "Snow Bar", 0, 3},  // choosing closes the panel
        {[](WeatherSelection& x) { x.Weather_Panel_On_Off(); }, "Panel Snow", 1, 3},
        {[](WeatherSelection& x) { x.Rain(); }, "Rain Bar", 0, 2},  // the snow goes before the rain shows
        {[](WeatherSelection& x) { x.Wind(); }, "Wind Bar", 0, 4},
        {[](WeatherSelection& x) { x.Simple(); }, "Bar", 0, 1},
        {[](WeatherSelection& x) { x.WeatherParticles_Off(); }, "Bar", 0, 1},
    };
    // The steps share one component and build on each other, so a row's count and sky depend on
    // the rows before it. Inserting or moving a row changes what the later ones should expect.
    for (const Step& s : steps) {
        s.op(*w);
        EXPECT_EQ(visible(), s.visible);
        EXPECT_EQ(w->Count, s.count);
        EXPECT_EQ(skyTop(), s.sky);
    }
    // Fog belongs to the day's snow sky alone, so going back to clear must also take it away.
    w->Snow();
    EXPECT_TRUE(RenderSettings::active()->fog);
    w->Simple();
    EXPECT_FALSE(RenderSettings::active()->fog);
}

TEST_F(FunWeather, NightSwapsSetUpsCamerasAndSkyAndDayRestoresTheFirstCamera) {
    auto* dn = obj("Time").getComponent<DayNight>();
    // Cam0 fills two slots but is inactive, so the component has to pick by active state and not
    // by position.
    EXPECT_EQ(dn->MainCam.get(), &obj("Cam1"));  // the active one of the three slots
    w->Snow();
    dn->startNight();
    EXPECT_FALSE(obj("Sun").activeSelf());
    EXPECT_TRUE(obj("Moon").activeSelf());
    EXPECT_FALSE(obj("Cam1").activeSelf());
    EXPECT_TRUE(obj("NightCam").activeSelf());
    EXPECT_EQ(skyTop(), 256 + 3);  // still snow, the night's sky
    EXPECT_TRUE(obj("Snow").activeSelf());
    w->Rain();
    EXPECT_EQ(skyTop(), 256 + 2);
    dn->startDay();
    EXPECT_TRUE(obj("Sun").activeSelf());
    EXPECT_FALSE(obj("Moon").activeSelf());
    EXPECT_TRUE(obj("Cam1").activeSelf());
    EXPECT_FALSE(obj("NightCam").activeSelf());
    EXPECT_FALSE(obj("Cam0").activeSelf());
    EXPECT_EQ(skyTop(), 2);
}

TEST_F(FunWeather, SnowShowerIsClearTwentySecondsThenSnowsTwentyFiveAtTheGull) {
    auto* sys = obj("Shower").getComponent<WeatherSystem>();
    GameObject& flurry = obj("Flurry");
    struct Check {
        double at;
        bool snowing;
    } checks[] = {{19.9, false}, {20.1, true}, {44.9, true}, {45.1, false}, {64.9, false}, {65.1, true}};
    // SetUp has already run one frame of 1/60 s, so the clock starts there. Each wait is the
    // difference to the next check time, which keeps the times in the table absolute.
    double now = 1.0 / 60;
    for (const Check& c : checks) {
        seconds(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(flurry.activeSelf(), c.snowing);
        EXPECT_EQ(sys->snowing, c.snowing);
    }
    // Placed over the gull, at its own height.
    EXPECT_EQ(flurry.transform().position(), Vec3(3, 12, -4));
    // The gull moves on: the shower stays where it fell until the next one.
    obj("Gull").transform().setPosition(Vec3(-5, 0, 1));
    // The last check stood at 65.1 s. This wait leads to 90.1 s, just past the end of the snow
    // that began at 65 s, and the next one to 110.1 s, just past the following start at 110 s.
    seconds(25);
    EXPECT_FALSE(flurry.activeSelf());
    seconds(20);
    EXPECT_EQ(flurry.transform().position(), Vec3(-5, 12, 1));
    // Without the gull the cycle stops for good after the clear spell.
    seconds(25);
    world.destroy(obj("Gull"));
    seconds(50);
    EXPECT_FALSE(flurry.activeSelf());
}

}  // namespace
}  // namespace mw::test
