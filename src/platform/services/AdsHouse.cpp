/*
 * Draws adverts out of the game's own UI objects and answers as an advert network for them. A load
 * waits on a world service's clock, then a fill roll picks the loaded or the failed callback.
 * Showing a full-screen advert checks the shared pacing, holds the game still and builds an
 * overlay whose view component runs the countdown and the close control. View and advert point at
 * each other, so closing or destroying cuts that link before anything else can follow it. Banners
 * are built hidden when their load ends, then switched on and off. An advert keeps a reference to
 * its network, so the network must outlive it.
 */
#include "platform/services/AdsHouse.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Ui.h"

namespace mw::ads {
namespace {

// A phone's density-independent pixel in reference pixels of the 1920x1080 screen: a 6.5-inch
// landscape phone shows about 0.4 dp per reference pixel, so a 50 dp banner is 125 tall.
constexpr float kDpToRef = 2.5f;
// The smallest text an advert shows (12 dp at that density), as the game's own texts.
constexpr int kMinFont = 36;
constexpr const char* kPicture = "textures/ads/house_mode.png";
constexpr const char* kGameTitle = "MARLOWIND";
constexpr const char* kMode = "Fun Mode";
constexpr const char* kTagline = "Be the seagull. Swoop over the harbour,\nsteal a snack, make a splash!";

const Color kNavy{0.03f, 0.08f, 0.15f, 0.95f};
const Color kGold{1.0f, 0.84f, 0.30f, 1.0f};
const Color kInk{0.10f, 0.13f, 0.18f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// ---- the clock of pending loads -------------------------------------------------------

class HouseAdClock : public Subsystem {
  public:
    explicit HouseAdClock(World& w) : world_(w) {}
    // Queues fn for a later frame, at least the given seconds from now. The clock holds the token
    // weakly: once its owner lets go of it, the entry is dropped and fn never runs.
    void after(double seconds, std::weak_ptr<void> alive, std::function<void()> fn) {
        pending_.push_back(
            {world_.unscaledTime() + seconds, world_.frameCount(), std::move(alive), std::move(fn)});
    }
    void afterUpdate() override {
        // Loads end on a later frame than they began, in real time: paused games still load.
        std::vector<Pending> due;
        // Due entries are moved out before any of them runs: a callback may start another load,
        // and that push into pending_ must not happen while the vector is being walked.
        std::erase_if(pending_, [&](Pending& p) {
            if (p.alive.expired()) return true;
            // The frame test keeps a load with zero latency from ending in the frame that asked
            // for it: asked in frame 100, it ends in 101 at the earliest. The small slack stops a
            // rounding error from costing one more frame.
            if (world_.frameCount() <= p.frame || world_.unscaledTime() + 1e-9 < p.at) return false;
            due.push_back(std::move(p));
            return true;
        });
        // Tested again here, because an earlier callback of the same batch may have destroyed the
        // advert that this entry belongs to.
        for (Pending& p : due)
            if (!p.alive.expired()) p.fn();
    }

  private:
    // One waiting load: the unscaled time it is due, the frame it was asked in, the owner's token
    // and what to run.
    struct Pending {
        double at;
        int64_t frame;
        std::weak_ptr<void> alive;
        std::function<void()> fn;
    };
    World& world_;
    std::vector<Pending> pending_;
};

// ---- building UI in code ----------------------------------------------------------------

GameObject& node(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                 Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    World& w = World::current();
    GameObject& go = w.createObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = go.addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    rt->pivot = pivot;
    return go;
}

// Covers the whole parent: the anchors sit at opposite corners and the size adds nothing to the
// span between them.
GameObject& fill(GameObject* parent, const std::string& name) {
    return node(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// Takes presses only when asked to: the full-screen backdrop, the banner box and the close control
// pass true, and decoration lets the press through.
Image& image(GameObject& go, Color c, bool catches = false) {
    auto* img = go.addComponent<Image>();
    img->setColor(c);
    img->raycastTarget = catches;
    return *img;
}

// Never a target for presses, so a label lying over a button does not swallow the button's tap.
Text& text(GameObject& go, const std::string& s, int size, TextAnchor align, Color c) {
    auto* t = go.addComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = align;
    t->setColor(c);
    t->raycastTarget = false;
    return *t;
}

// Shares one texture for as long as somebody holds it; the weak cache does not keep it alive
// itself. When the file can't be loaded, a plain 16 by 9 colour takes its place and is cached the
// same way, so the adverts still have a picture.
std::shared_ptr<Texture> picture() {
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    std::string error;
    std::shared_ptr<Texture> t;
    std::filesystem::path dir = currentContentDir();
    if (!dir.empty()) t = Texture::load(dir / kPicture, error);
    if (!t) t = Texture::solid(16, 9, Color{0.35f, 0.62f, 0.85f, 1.0f});
    cached = t;
    return t;
}

// The scale can enlarge the box but not shrink it, so the label keeps its room: at 0.8 the box
// stays 96 by 56, and the text is the larger of 36 and 24, which is 36.
GameObject& badge(GameObject* parent, Vec2 pos, float scale) {
    GameObject& b = node(parent, "Badge", {0, 1}, {0, 1}, pos, Vec2{96, 56} * std::max(scale, 1.0f), {0, 1});
    image(b, kGold);
    GameObject& label = fill(&b, "Label");
    text(label, "AD", std::max(kMinFont, static_cast<int>(30 * scale)), TextAnchor::MiddleCenter, kInk);
    return b;
}

}  // namespace

// ---- the full-screen view ---------------------------------------------------------------

class HouseAdvert;

// Drives a shown full-screen house advert: the countdown in real time and the close control.
class HouseAdView : public Component {
    MW_COMPONENT(HouseAdView)
  public:
    HouseAdvert* owner = nullptr;  // cleared when the advert goes first
    bool rewarded = false;
    // False for app-open adverts: update() then does nothing, and the view simply waits for its
    // close control.
    bool countdown = true;
    double secondsLeft = 5;
    // Set once when the time runs out and never cleared, so a reward is reported at most once for
    // each view.
    bool finished = false;
    Ref<Text> counter;
    Ref<Text> closeLabel;

    void update() override;
    void close();
    void refreshLabels();
};

void HouseAdView::describe(Describe<HouseAdView>& d) {
    d.state("secondsLeft", &HouseAdView::secondsLeft).state("finished", &HouseAdView::finished);
}

// The short notice line; goes by itself.
class HouseAdNotice : public Component {
    MW_COMPONENT(HouseAdNotice)
  public:
    double secondsLeft = 2.5;
    void update() override {
        // Real time, so the notice also goes away while an advert holds the game's time.
        secondsLeft -= world().unscaledDeltaTime();
        if (secondsLeft <= 0 && !gameObject().destroyPending()) world().destroy(gameObject());
    }
};

void HouseAdNotice::describe(Describe<HouseAdNotice>& d) {
    d.state("secondsLeft", &HouseAdNotice::secondsLeft);
}

// ---- one advert -------------------------------------------------------------------------

class HouseAdvert : public Advert {
  public:
    HouseAdvert(HouseAdNetwork& net, AdPlacement p) : net_(net), placement_(std::move(p)) {}
    // Goes through destroy() so that an advert dropped while on screen gives back its hold on the
    // game and takes its view along.
    ~HouseAdvert() override { destroy(); }

    void load() override {
        // A repeated ask is ignored without a callback while a load is running, an advert is
        // waiting or one is on screen.
        if (loading_ || loaded_ || showing_) return;
        World* w = World::currentOrNull();
        if (!w) {
            fire(on.failedToLoad, std::string("no screen to show adverts on"));
            return;
        }
        loading_ = true;
        // The queued function holds a bare pointer to this advert. A new token for each load lets
        // destroy() cancel it by dropping the token.
        alive_ = std::make_shared<int>(0);
        w->service<HouseAdClock>().after(net_.settings().latency, alive_, [this] { finishLoad(); });
    }
    bool isLoaded() const override { return loaded_; }

    void show() override {
        if (isBanner()) {
            // Remembered even when nothing has loaded yet; finishLoad() reads it to show the
            // banner on arrival.
            wantShown_ = true;
            if (loaded_) showBanner();  // otherwise shown when it arrives, as a real banner is
            return;
        }
        if (showing_) return;
        if (!loaded_) {
            fire(on.failedToShow, std::string("the advert is not loaded"));
            return;
        }
        World& w = World::current();
        // Only interstitials are refused, but every full-screen format sets lastFullScreen below.
        // With a gap of 120, a rewarded advert shown at 200 s holds interstitials back until 320
        // s.
        if (placement_.format == AdFormat::Interstitial) {
            // Capped, it stays loaded for the next ask: no impression is spent.
            std::string refusal = net_.pacing().interstitialRefusal(w.unscaledTime());
            if (!refusal.empty()) {
                logDebug("Interstitial not shown: " + refusal);
                fire(on.failedToShow, "Frequency capped: " + refusal);
                return;
            }
        }
        loaded_ = false;  // a full-screen advert is shown once
        // Tested after loaded_ is cleared, so a failed show uses the advert up and a new load is
        // needed. The pacing is left alone, since nothing reached the screen.
        if (net_.settings().failShow) {
            fire(on.failedToShow, std::string("the house advert could not be shown"));
            return;
        }
        showing_ = true;
        net_.pacing().lastFullScreen = w.unscaledTime();
        // Held before the overlay is built, so the game already stands still when the advert comes
        // up. viewClosed() and destroy() give the hold back.
        hold(true);
        buildFullScreen();
        // An app-open advert raises neither app state; viewClosed() makes the same test before it
        // raises Foreground.
        bool takesScreen = placement_.format != AdFormat::AppOpen;
        fire(on.opened);
        if (takesScreen) appStateChanged().raise(static_cast<int>(AppState::Background));
        reportShown();
    }

    void hide() override {
        // Also withdraws a show() that is still waiting for its load. The banner stays built and
        // loaded, so a later show() needs no new load but counts as a new impression. A
        // full-screen advert is not taken down by this.
        wantShown_ = false;
        if (isBanner() && view_) view_->setActive(false);
    }

    void destroy() override {
        // Dropping the token cancels a load still in the clock. The whole method may run twice, as
        // it does when the owner calls it and the destructor follows: each step checks or simply
        // repeats a cleared state.
        alive_.reset();
        loading_ = loaded_ = false;
        showing_ = false;
        hold(false);
        if (view_) {
            // The object may outlive this call until the world removes it, so its view must forget
            // the advert first; a late press on close then finds no owner to call.
            if (auto* v = view_->getComponent<HouseAdView>()) v->owner = nullptr;
            if (!view_->destroyPending()) view_->world().destroy(*view_);
        }
        view_.reset();
    }

    // From the view.
    void countdownEnded() {
        // The reward comes when the countdown ends, not on closing, so a viewer who closes early
        // gets none.
        if (placement_.format == AdFormat::Rewarded) fire(on.rewarded);
    }
    void viewClosed() {
        // State is cleared before the callbacks run: load() ignores calls while showing_ is set,
        // and a closed callback may well ask for the next advert.
        showing_ = false;
        hold(false);
        view_.reset();
        bool takesScreen = placement_.format != AdFormat::AppOpen;
        // The callbacks may destroy this advert (a new one replaces it): nothing after them.
        auto closed = on.closed;
        if (takesScreen) appStateChanged().raise(static_cast<int>(AppState::Foreground));
        if (closed) closed();
    }

  private:
    // The game stands still under the advert: nothing may cost the player a level unseen.
    void hold(bool take) {
        // Acts only on a change, so each hold is matched by one release. Without this, destroy()
        // on an advert that was never shown would release time held by somebody else.
        if (holding_ == take) return;
        World* w = World::currentOrNull();
        // With no world a hold is refused and holding_ stays false, but a release still goes on to
        // free the game controls.
        if (take && !w) return;
        holding_ = take;
        if (w) w->holdTime(take);
        Input::holdGameControls(take);
    }

    bool isBanner() const {
        return placement_.format == AdFormat::Banner || placement_.format == AdFormat::MediumRectangle;
    }

    void finishLoad() {
        // Cleared before any callback, so that a failure callback can call load() again at once.
        loading_ = false;
        if (!net_.rollFill()) {
            fire(on.failedToLoad, std::string("No fill"));
            return;
        }
        loaded_ = true;
        if (isBanner()) buildBanner();
        fire(on.loaded);
        // The loaded callback may have called show() already; showBanner() then returns early and
        // the impression is not counted twice. It may also have called destroy(), and without the
        // test of view_ a destroyed banner would be built anew.
        if (isBanner() && wantShown_ && view_) showBanner();
    }

    void reportShown() {
        // The value is in millionths of the currency unit: 1500 is 0.0015 US dollars.
        auto micros = net_.settings().paidMicros;
        fire(on.impression);
        fire(on.paid, micros, std::string("USD"));
    }

    void showBanner() {
        if (!view_) buildBanner();
        // A banner already on screen reports nothing; each change from hidden to shown reports one
        // impression and one paid value.
        if (view_->activeSelf()) return;
        view_->setActive(true);
        reportShown();
    }

    void buildBanner() {
        if (view_) return;
        bool mrec = placement_.format == AdFormat::MediumRectangle;
        GameObject& root = World::current().createObject(mrec ? kHouseMediumRectObject : kHouseBannerObject);
        // Banners stay up through scene changes; destroy() is what removes them.
        World::current().dontDestroyOnLoad(root);
        auto* rootRect = root.addComponent<RectTransform>();
        rootRect->anchorMin = {0, 0};
        rootRect->anchorMax = {1, 1};
        rootRect->sizeDelta = {0, 0};
        // Higher orders lie on top: banners at 900, medium rectangles at 910, full-screen adverts
        // at 1000 and the notice at 1100.
        root.addComponent<Canvas>()->sortOrder = mrec ? 910 : 900;
        // Built switched off, because showBanner() takes an inactive root as the sign that an
        // impression is due.
        root.setActive(false);

        // The default 320 by 50 dp becomes 800 by 125 reference pixels.
        Vec2 size = placement_.sizeDp * kDpToRef;
        // The offset is measured downwards from the top left, while anchored positions grow
        // upwards, hence the minus on y. An offset of {0, 10} dp is placed at {40, -25}: x is
        // raised to 16 dp, then both are multiplied by 2.5.
        GameObject& box =
            placement_.atTop
                ? node(&root, "Box", {0.5f, 1}, {0.5f, 1}, {0, 0}, size, {0.5f, 1})
                : node(&root, "Box", {0, 1}, {0, 1},
                       // Inside the safe area: clear of a phone's rounded corners and cut-outs.
                       Vec2{std::max(placement_.offsetDp.x, 16.0f), -placement_.offsetDp.y} * kDpToRef, size,
                       {0, 1});
        image(box, Color{0.99f, 0.98f, 0.94f, 1.0f}, true);
        auto* tap = box.addComponent<Button>();
        tap->onClick.addListener([this] { tapped(); });

        GameObject& edge = node(&box, "Edge", {0, 0}, {1, 0}, {0, 0}, {0, 6}, {0.5f, 0});
        image(edge, kGold);
        if (mrec) {
            // The picture keeps 16 by 9 inside a margin of 12 on each side: a box 750 wide gives a
            // picture 726 by about 408.
            GameObject& pic = node(&box, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -12},
                                   {size.x - 24, (size.x - 24) * 9 / 16}, {0.5f, 1});
            pic.addComponent<RawImage>()->setTexture(picture());
            pic.getComponent<RawImage>()->raycastTarget = false;
            badge(&pic, {10, -10}, 0.8f);
            GameObject& title = node(&box, "Title", {0, 0}, {1, 0}, {0, 110}, {-40, 64}, {0.5f, 0});
            text(title, std::string(kGameTitle) + "  ·  " + kMode, 48, TextAnchor::MiddleCenter, kInk);
            GameObject& line = node(&box, "Tagline", {0, 0}, {1, 0}, {0, 30}, {-40, 70}, {0.5f, 0});
            text(line, "Swoop, steal a snack, make a splash!", kMinFont, TextAnchor::MiddleCenter,
                 Color{0.30f, 0.34f, 0.40f, 1});
        } else {
            GameObject& pic = node(&box, "Picture", {0, 0.5f}, {0, 0.5f}, {8, 3},
                                   {size.y * 16 / 9 - 24, size.y - 18}, {0, 0.5f});
            pic.addComponent<RawImage>()->setTexture(picture());
            pic.getComponent<RawImage>()->raycastTarget = false;
            // In a banner 800 by 125 the text starts at about 222. The title leaves 100 free on
            // the right for the badge, which is 80 wide and set in by 10. The tagline starts at 62
            // down, below the badge's lower edge at 56, so it may run nearly to the border.
            float textX = size.y * 16 / 9;
            GameObject& title =
                node(&box, "Title", {0, 1}, {0, 1}, {textX, -10}, {size.x - textX - 100, 50}, {0, 1});
            text(title, std::string(kGameTitle) + " · " + kMode, 40, TextAnchor::MiddleLeft, kInk);
            GameObject& line =
                node(&box, "Tagline", {0, 1}, {0, 1}, {textX, -62}, {size.x - textX - 16, 48}, {0, 1});
            text(line, "Swoop, steal, splash!", kMinFont, TextAnchor::MiddleLeft,
                 Color{0.24f, 0.28f, 0.34f, 1});
            GameObject& b = node(&box, "Badge", {1, 1}, {1, 1}, {-10, -10}, {80, 46}, {1, 1});
            image(b, kGold);
            text(fill(&b, "Label"), "AD", kMinFont, TextAnchor::MiddleCenter, kInk);
        }
        view_ = Ref<GameObject>(&root);
    }

    void tapped() {
        // A tap on a banner opens its page: the app leaves for a moment and comes back.
        fire(on.opened);
        // Both states are raised within this one call, so listeners get the pair with no frame
        // between them.
        appStateChanged().raise(static_cast<int>(AppState::Background));
        appStateChanged().raise(static_cast<int>(AppState::Foreground));
        fire(on.closed);
    }

    void buildFullScreen() {
        World& w = World::current();
        GameObject& root = w.createObject(kHouseAdvertObject);
        w.dontDestroyOnLoad(root);
        auto* rootRect = root.addComponent<RectTransform>();
        rootRect->anchorMin = {0, 0};
        rootRect->anchorMax = {1, 1};
        rootRect->sizeDelta = {0, 0};
        root.addComponent<Canvas>()->sortOrder = 1000;
        image(fill(&root, "Backdrop"), kNavy, true);  // nothing under the advert takes a press

        // The frame is 16 larger than the picture both ways, which leaves a gold border of 8 all
        // round.
        GameObject& frame = node(&root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1376, 786});
        image(frame, kGold);
        GameObject& pic = node(&frame, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1360, 770});
        auto* raw = pic.addComponent<RawImage>();
        raw->setTexture(picture());
        raw->raycastTarget = false;
        badge(&pic, {18, -18}, 1.0f);

        GameObject& ribbon = node(&pic, "Ribbon", {0, 0}, {1, 0}, {0, 0}, {0, 210}, {0.5f, 0});
        image(ribbon, Color{0.02f, 0.05f, 0.10f, 0.72f});
        text(node(&ribbon, "Title", {0, 1}, {1, 1}, {40, -14}, {-80, 80}, {0.5f, 1}),
             std::string(kGameTitle) + "  ·  " + kMode, 60, TextAnchor::MiddleLeft, kWhite);
        text(node(&ribbon, "Tagline", {0, 0}, {1, 0}, {40, 12}, {-80, 96}, {0.5f, 0}), kTagline, 40,
             TextAnchor::MiddleLeft, Color{0.85f, 0.90f, 0.96f, 1});

        auto* view = root.addComponent<HouseAdView>();
        view->owner = this;
        view->rewarded = placement_.format == AdFormat::Rewarded;
        // Without a countdown the counter box is switched off below, and the advert stays until it
        // is closed.
        view->countdown = placement_.format != AdFormat::AppOpen;
        view->secondsLeft = net_.countdown();

        GameObject& counter = node(&root, "Countdown", {0, 1}, {0, 1}, {44, -36}, {420, 96}, {0, 1});
        image(counter, Color{0, 0, 0, 0.55f});
        view->counter = Ref<Text>(&text(fill(&counter, "Label"), "", 36, TextAnchor::MiddleCenter, kWhite));
        counter.setActive(view->countdown);

        GameObject& close = node(&root, "Close", {1, 1}, {1, 1}, {-44, -30}, {380, 116}, {1, 1});
        image(close, Color{1, 1, 1, 0.92f}, true);
        auto* button = close.addComponent<Button>();
        // Captures the view and not the advert: the button and the view sit under the same root,
        // while the advert may be gone before the press. close() then finds owner null.
        button->onClick.addListener([view] { view->close(); });
        view->closeLabel = Ref<Text>(&text(fill(&close, "Label"), "", 40, TextAnchor::MiddleCenter, kInk));
        // Filled in at once, since the update() of a view without a countdown returns early and
        // would leave the close label empty.
        view->refreshLabels();
        view_ = Ref<GameObject>(&root);
    }

    HouseAdNetwork& net_;
    AdPlacement placement_;
    // Only its lifetime matters, never its value: the clock watches it to learn whether the load
    // is still wanted.
    std::shared_ptr<void> alive_;
    Ref<GameObject> view_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool wantShown_ = false;
    bool holding_ = false;
};

// Rounds up, so 4.2 s left reads 5 and 0.3 s reads 1. For a rewarded advert the close label warns
// that leaving now gives no reward, until the countdown has finished.
void HouseAdView::refreshLabels() {
    // Held in range before the cast: the length comes from the feed.
    int left = secondsLeft > 0 ? static_cast<int>(std::ceil(std::min(secondsLeft, 1e6))) : 0;
    if (counter) {
        if (!finished)
            counter->text =
                rewarded ? "Reward in " + std::to_string(left) : "Ad ends in " + std::to_string(left);
        else
            counter->text = rewarded ? "Reward earned!" : "Thanks for watching";
    }
    if (closeLabel) closeLabel->text = (rewarded && !finished) ? "Skip (no reward)" : "Close";
}

void HouseAdView::update() {
    if (!countdown || finished) return;
    // Unscaled, because the advert itself holds the world's time; a scaled step would leave the
    // countdown standing.
    secondsLeft -= world().unscaledDeltaTime();
    // The slack absorbs what rounding leaves over after many small steps, which would otherwise
    // cost one more frame.
    if (secondsLeft <= 1e-6) {
        // Latched and drawn before the owner is told, as the reward callback may destroy the
        // advert and with it this view.
        finished = true;
        refreshLabels();
        if (owner) owner->countdownEnded();
        return;
    }
    refreshLabels();
}

void HouseAdView::close() {
    // The object lives on for a while after the first press, so a second press must not report the
    // closing again.
    if (gameObject().destroyPending()) return;
    world().destroy(gameObject());
    // The link is cut before the call: viewClosed() runs callbacks that may delete the advert, and
    // owner would then dangle.
    HouseAdvert* o = owner;
    owner = nullptr;
    if (o) o->viewClosed();
}

// ---- the network ------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(std::string name, NetworkSettings settings, double countdownSeconds,
                               std::shared_ptr<AdPacing> pacing)
    : name_(std::move(name)), settings_(settings), countdown_(countdownSeconds), pacing_(std::move(pacing)) {
    // pacing() dereferences the pointer, so a null one is replaced by a pacing of its own with
    // both limits at 0, which refuses nothing.
    if (!pacing_) pacing_ = std::make_shared<AdPacing>(AdPacing{{0, 0}});
}

// The first-install rule is asked first. With a limit of 120, a first run at 45 s gives "first
// install, 75 s to go". With a gap of 120, a last advert at 200 s and now at 250.7 s gives "50 s
// ago", cut down to whole seconds. Both tests are strict, so at exactly the limit the advert may
// show.
std::string AdPacing::interstitialRefusal(double now) const {
    auto secs = [](double s) { return std::to_string(static_cast<int>(std::ceil(s))) + " s"; };
    if (firstInstall && now < cap.firstInstall)
        return "first install, " + secs(cap.firstInstall - now) + " to go";
    if (lastFullScreen >= 0 && now - lastFullScreen < cap.interstitialGap)
        return "last full-screen advert " + std::to_string(static_cast<int>(now - lastFullScreen)) + " s ago";
    return "";
}

bool AdPacing::allowsInterstitial(double now) const {
    return interstitialRefusal(now).empty();
}

void HouseAdNetwork::initialise(const std::string&, bool, std::function<void()> done) {
    // Runs before this call returns, so the caller must have its own state ready beforehand.
    if (done) done();
}

std::unique_ptr<Advert> HouseAdNetwork::create(const AdPlacement& placement) {
    return std::make_unique<HouseAdvert>(*this, placement);
}

// The two ends are settled without a draw, so 0 and 1 are exact and leave the generator untouched.
// In between, each load takes one draw: with a fill of 0.3, a draw of 0.25 fills and 0.3 does not.
bool HouseAdNetwork::rollFill() {
    if (settings_.fill >= 1.0) return true;
    if (settings_.fill <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < settings_.fill;
}

void showNotice(const std::string& message, float seconds) {
    World* w = World::currentOrNull();
    if (!w) return;
    // One notice at a time: a new one replaces the old instead of lying over it. One already on
    // its way out is left to go.
    if (GameObject* old = w->find(kNoticeObject); old && !old->destroyPending()) w->destroy(*old);
    GameObject& root = w->createObject(kNoticeObject);
    w->dontDestroyOnLoad(root);
    auto* rt = root.addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    root.addComponent<Canvas>()->sortOrder = 1100;
    GameObject& pill = node(&root, "Pill", {0.5f, 0}, {0.5f, 0}, {0, 150}, {980, 96}, {0.5f, 0});
    image(pill, Color{0.03f, 0.08f, 0.15f, 0.88f});
    GameObject& edge = node(&pill, "Edge", {0, 0}, {0, 1}, {0, 0}, {10, 0}, {0, 0.5f});
    image(edge, kGold);
    text(fill(&pill, "Label"), message, 38, TextAnchor::MiddleCenter, kWhite);
    root.addComponent<HouseAdNotice>()->secondsLeft = seconds;
    logInfo(message);
}

}  // namespace mw::ads
