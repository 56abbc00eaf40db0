#include "platform/ui/UiFixture.h"

namespace mw::test {
namespace {

// A 1000x600 view in the middle of the screen over a 2000x600 map, with a stop on the map that
// counts its clicks.
const char* kMap = R"({"objects": [
  {"name": "Hits", "components": [{"type": "Probe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [1000, 600]},
        {"type": "ScrollRect", "content": ["Canvas/View/Map", "Canvas/View/Stops"]}], "children": [
      {"name": "Map", "components": [{"type": "RectTransform", "sizeDelta": [2000, 600]}, {"type": "Image"}]},
      {"name": "Stops", "components": [{"type": "RectTransform", "sizeDelta": [2000, 600]}], "children": [
        {"name": "Stop", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
           {"type": "Button", "onClick": [{"target": "Hits", "component": "Probe", "op": "Ping"}]}]}]}]}]}]})";

class ScrollView : public UiTest {
  protected:
    void drag(Vec2 from, Vec2 to, int steps = 6) {
        pointer(from, true);
        for (int i = 1; i <= steps; ++i)
            pointer(from + (to - from) * (float(i) / steps), true);
        pointer(to, false);
    }
    float mapX() { return get<RectTransform>("Canvas/View/Map").anchoredPosition.x; }
    float stopX() { return get<RectTransform>("Canvas/View/Stops/Stop").screenRect().center().x; }
};

TEST_F(ScrollView, DraggingMovesTheMapAndItsStopsButNeverPastTheMapsEdges) {
    load(kMap);
    step();
    drag({700, 540}, {500, 540});
    EXPECT_FLOAT_EQ(mapX(), -200.0f);
    EXPECT_FLOAT_EQ(get<RectTransform>("Canvas/View/Stops").anchoredPosition.x, -200.0f);
    // Far to the left: the map's right edge stops at the view's (500 px of travel each way).
    drag({1300, 540}, {100, 540});
    EXPECT_FLOAT_EQ(mapX(), -500.0f);
    drag({200, 540}, {1400, 500});
    EXPECT_FLOAT_EQ(mapX(), 500.0f);
    // As tall as the view: no vertical travel.
    EXPECT_FLOAT_EQ(get<RectTransform>("Canvas/View/Map").anchoredPosition.y, 0.0f);
}

TEST_F(ScrollView, APressOnAStopClicksItUnlessItTravelsThenItDragsTheMap) {
    load(kMap);
    step();
    auto& hits = get<Probe>("Hits");
    tap({960, 540});
    EXPECT_EQ(hits.hits, 1);
    // A small wobble is still a tap.
    drag({960, 540}, {970, 545}, 2);
    EXPECT_EQ(hits.hits, 2);
    EXPECT_FLOAT_EQ(mapX(), 0.0f);
    // A real move scrolls, and the release over the moved stop is not a click.
    drag({960, 540}, {760, 540});
    EXPECT_EQ(hits.hits, 2);
    EXPECT_NEAR(mapX(), -200.0f, 0.01f);
    EXPECT_NEAR(stopX(), 760.0f, 0.01f);
}

}  // namespace
}  // namespace mw::test
