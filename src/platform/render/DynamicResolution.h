#pragma once

// The "Auto" render scale: watches how long frames take and moves the scene's resolution to
// hold the frame rate, lowering at once when frames run late and raising one step at a time
// when there is room, so it neither hunts nor stays low after a busy moment has passed.

#include <array>

namespace mw {

class DynamicResolution {
  public:
    struct Limits {
        int lo = 50, hi = 100;  // percent of the screen's pixels on each side
        int step = 5;
        double target = 1.0 / 60.0;  // seconds a frame may take
    };
    DynamicResolution() : DynamicResolution(Limits{}) {}
    explicit DynamicResolution(Limits l);

    int scale() const { return scale_; }
    // One frame's busy time (work and drawing, not time spent waiting for the display).
    // True when the scale changed.
    bool frame(double seconds);
    // Back to full size with nothing measured (the setting turned on again, a new window).
    void reset();

    // A window of frames is judged by its median, so a hitch (a scene load, a first draw of
    // a picture) moves nothing. Lower above kLate of the target, raise below kRoomy of it.
    static constexpr int kWindow = 30;
    static constexpr double kLate = 1.08, kRoomy = 0.8;
    // Windows with room in a row before a step up, and after any change the frames skipped
    // while new buffers settle.
    static constexpr int kRoomyWindows = 2, kSettle = 10;

  private:
    Limits lim_;
    int scale_;
    std::array<double, kWindow> samples_{};
    int count_ = 0;
    int roomy_ = 0;
    int settle_ = 0;
};

}  // namespace mw
