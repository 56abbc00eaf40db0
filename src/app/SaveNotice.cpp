/*
 * Shows a banner about saving and a question before quitting, both drawn over the scene, and
 * watches a preference store to decide when the banner is needed. install() makes one root object
 * that outlives scene loads and builds both panels hidden. From then on update() polls the store,
 * raises the banner when a run of failures begins or ends, and counts its time down. The question
 * works apart from that: askBeforeQuit() opens it, a button records an answer, and the box stays
 * up until dismissQuestion() closes it.
 */
#include "app/SaveNotice.h"

#include <fmt/core.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace mw {
namespace {

const Color kPanel{0.05f, 0.09f, 0.16f, 0.92f};
const Color kWarm{1.0f, 0.72f, 0.30f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoft{0.82f, 0.87f, 0.93f, 1.0f};

// Both anchors sit on one point, so `size` is the real size of the node and not an addition to a
// stretched parent.
GameObject& node(World& w, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& go = w.createObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = go.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

Image& fillImage(GameObject& go, Color c, bool catches) {
    auto* img = go.addComponent<Image>();
    img->setColor(c);
    img->raycastTarget = catches;
    return *img;
}

Text& label(World& w, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, int px, Color c) {
    GameObject& go = node(w, &parent, name, {0.5f, 0.5f}, pos, size);
    auto* t = go.addComponent<Text>();
    t->fontSize = px;
    t->alignment = TextAnchor::MiddleCenter;
    t->setColor(c);
    t->raycastTarget = false;
    return *t;
}

}  // namespace

std::string cannotSaveText(const std::string& reason) {
    return "Your progress can't be saved right now: " + reason;
}

void SaveNotice::describe(Describe<SaveNotice>& d) {
    d.state("message", &SaveNotice::message).state("question", &SaveNotice::question);
}
MW_REGISTER(SaveNotice)

SaveNotice& SaveNotice::install(World& world, PrefStore* store) {
    GameObject& root = world.createObject("SaveNotice");
    world.dontDestroyOnLoad(root);
    auto* rt = root.addComponent<RectTransform>();
    // Anchors in opposite corners with no size delta stretch the root over its whole parent area.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    // Above every scene's canvases and the house adverts.
    root.addComponent<Canvas>()->sortOrder = 5000;
    auto* n = root.addComponent<SaveNotice>();
    n->store_ = store;
    n->build();
    return *n;
}

// Must run before show(), askBeforeQuit() or update(), which use the pointers set here without
// testing them.
void SaveNotice::build() {
    World& w = world();
    GameObject& root = gameObject();
    banner_ = &node(w, &root, "Banner", {0.5f, 1}, {0, -90}, {1640, 130});
    // The banner lets taps through, so play goes on beneath it.
    fillImage(*banner_, kPanel, false);
    GameObject& edge = node(w, banner_, "Edge", {0, 0.5f}, {6, 0}, {12, 130});
    fillImage(edge, kWarm, false);
    title_ = &label(w, *banner_, "Title", {0, 24}, {1600, 50}, 36, kWhite);
    detail_ = &label(w, *banner_, "Detail", {0, -30}, {1600, 40}, 28, kSoft);
    banner_->setActive(false);

    // The question before quitting: a dimmed screen that takes every tap, and two answers.
    box_ = &node(w, &root, "Quit", {0.5f, 0.5f}, {0, 0}, {1920 * 4, 1080 * 4});
    fillImage(*box_, Color{0, 0, 0, 0.55f}, true);
    GameObject& panel = node(w, box_, "Panel", {0.5f, 0.5f}, {0, 0}, {1240, 460});
    fillImage(panel, kPanel, true);
    label(w, panel, "Title", {0, 150}, {1200, 60}, 44, kWarm).text = "Some progress isn't saved yet";
    ask_ = &label(w, panel, "Detail", {0, 55}, {1200, 90}, 30, kSoft);
    auto button = [&](const std::string& name, float x, const std::string& text, Color fill, Answer a) {
        GameObject& b = node(w, &panel, name, {0.5f, 0.5f}, {x, -120}, {480, 120});
        fillImage(b, fill, true);
        // A click just records the answer. `a` is copied into the listener because the lambda's
        // parameters are gone by the time anyone clicks.
        b.addComponent<Button>()->onClick.addListener([this, a] { answer_ = a; });
        label(w, b, "Label", {0, 0}, {460, 110}, 36, Color{0.08f, 0.10f, 0.14f, 1}).text = text;
    };
    button("Retry", -270, "Try again", kWarm, Answer::Retry);
    button("QuitAnyway", 270, "Quit anyway", kSoft, Answer::QuitAnyway);
    box_->setActive(false);
}

void SaveNotice::show(const std::string& title, const std::string& detail, double seconds, bool centred) {
    auto* rt = banner_->getComponent<RectTransform>();
    // The place is set on each call, so a centred message does not leave the next one in the
    // middle.
    rt->anchorMin = rt->anchorMax = centred ? Vec2{0.5f, 0.5f} : Vec2{0.5f, 1};
    rt->anchoredPosition = centred ? Vec2{0, 0} : Vec2{0, -90};
    title_->text = title;
    detail_->text = detail;
    // Joins the two lines without doubling a full stop: "Disk full" and "Wait" give "Disk full.
    // Wait", as does "Disk full." with its own stop.
    message = detail.empty() ? title : title + (title.ends_with('.') ? " " : ". ") + detail;
    secondsLeft_ = seconds;
    banner_->setActive(true);
}

void SaveNotice::askBeforeQuit(size_t unsaved) {
    // Forgets the answer to an earlier question, which would otherwise be read as the answer to
    // this one.
    answer_ = Answer::None;
    std::string reason = store_ ? store_->saveProblem() : "";
    // One change with the reason "disk full" reads "1 change could not be written (disk full)."
    // and then "Quitting now loses it."
    ask_->text = fmt::format("{} change{} could not be written{}.\nQuitting now loses {}.", unsaved,
                             unsaved == 1 ? "" : "s", reason.empty() ? "" : " (" + reason + ")",
                             unsaved == 1 ? "it" : "them");
    question = ask_->text;
    box_->setActive(true);
    logWarning("prefs: " + std::to_string(unsaved) + " changes are not saved yet; asking before quitting");
}

void SaveNotice::dismissQuestion() {
    box_->setActive(false);
    question.clear();
}

void SaveNotice::update() {
    if (store_) {
        const std::string problem = store_->saveProblem();
        if (!problem.empty() && !failing_) {
            // Once per run of failures: the store keeps retrying without a word more.
            failing_ = true;
            show(cannotSaveText(problem), "The game keeps trying; keep it open so nothing is lost.", 10);
            logWarning(message);
        } else if (problem.empty() && failing_ && store_->waitingWrites() == 0) {
            // Reached when the problem is gone and no writes wait; until both hold, the failure
            // counts as going on.
            failing_ = false;
            show("Your progress is being saved again.", "", 5);
            logInfo(message);
        }
    }
    if (banner_->activeSelf()) {
        // Unscaled time lets the banner run out even while the game's time is slowed or stopped.
        secondsLeft_ -= world().unscaledDeltaTime();
        if (secondsLeft_ <= 0) {
            banner_->setActive(false);
            message.clear();
        }
    }
}

}  // namespace mw
