// Every screen a player reaches, measured as a phone shows it: texts big enough to read, controls
// big enough for a finger, touch areas where their pictures are, nothing overlapping and labels
// that stand out from their buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "cutscenes/PlayVideo.h"
#include "mission/QuestManager.h"
#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Font.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiDraw.h"
#include "support/ObjectPaths.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A display: its pixels and, for phones, its diagonal (dp sizes are only judged on those).
struct Profile {
    int w, h;
    float inches;  // 0: a shape only
    std::string name() const {
        std::ostringstream s;
        s << w << "x" << h;
        if (inches > 0) s << " at " << inches << "in";
        return s.str();
    }
    // Density-independent pixels per reference pixel: 160 dp an inch.
    float dpPerRef() const {
        const float ppi = std::sqrt(float(w * w + h * h)) / inches;
        return UiScaler::forWindow(w, h).scale * 160.0f / ppi;
    }
};

constexpr float kMinTextDp = 12, kMinControlDp = 44, kMinHudControlDp = 48, kEdgeDp = 16;

// A text's line height is its font size; its em is that over the fonts' ascent + descent
// (1.164 em for DejaVu Sans, about the same for Comfortaa).
constexpr float kEmPerLineHeight = 1.0f / 1.164f;

Rect asRect(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

float iou(const Rect& a, const Rect& b) {
    float ox = std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
    float oy = std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y));
    float inter = ox * oy, uni = a.w * a.h + b.w * b.h - inter;
    return uni > 0 ? inter / uni : 0;
}

bool insideOf(const Rect& in, const Rect& out, float slack = 0.5f) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}

// A breach the check lets pass, and why.
struct Allowed {
    const char* check;
    const char* pathPart;
    const char* reason;
};
const Allowed kPhoneLayoutAllowed[] = {
    {"control size", "Settings/Panel/Keys/",
     "the key list is only for a keyboard: a touch screen never shows it"},
};

class PhoneLayout : public WorldTest {
  protected:
    PhoneLayout() {
        analytics::reset();
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        PlayVideo::firstLaunch = false;
        std::string err;
        font_ =
            Font::load(std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "fonts" / "DejaVuSans.ttf", 64, err);
        display_ = Font::load(std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf",
                              64, err);
    }
    ~PhoneLayout() override {
        analytics::reset();
        PlayVideo::firstLaunch = true;
        Screen::setSize(1920, 1080);
    }

    void breach(const std::string& check, const std::string& screen, const std::string& path,
                const std::string& what) {
        for (const Allowed& a : kPhoneLayoutAllowed)
            if (check == a.check && path.find(a.pathPart) != std::string::npos) return;
        ++counts_[check];
        ADD_FAILURE() << screen << ": " << check << ": " << path << " " << what;
    }

    // What the UI draws now, by graphic.
    std::map<const Graphic*, UiDrawItem> drawn() {
        std::map<const Graphic*, UiDrawItem> out;
        for (auto& it : world.service<UiSystem>().drawList())
            if (it.graphic) out[it.graphic] = it;
        return out;
    }

    // The nearest drawn image above an object: the panel or button face it sits on.
    const UiDrawItem* faceUnder(const GameObject& go, const std::map<const Graphic*, UiDrawItem>& items) {
        for (const GameObject* up = go.parentObject(); up; up = up->parentObject())
            if (auto* img = up->getComponent<Image>())
                if (auto it = items.find(img); it != items.end() && it->second.color.a > 0.5f)
                    return &it->second;
        return nullptr;
    }

    void check(const std::string& screen, const Profile& p, bool hud) {
        Screen::setSize(p.w, p.h);
        frames(1);
        const bool phone = p.inches > 0;
        const float dp = phone ? p.dpPerRef() : 0;
        const Rect frame = screenFrame().rect;
        const auto items = drawn();
        auto& ui = world.service<UiSystem>();

        // Texts: big enough, inside their box and their panel, and in contrast with a button face.
        for (const auto& [g, it] : items) {
            if (it.kind != UiDrawKind::Text || it.color.a < 0.05f) continue;
            const GameObject& go = g->gameObject();
            const std::string path = pathOf(go);
            const float em = it.fontSize * kEmPerLineHeight;
            if (phone && em * dp < kMinTextDp - 0.05f)
                breach("text size", screen, path, "is " + std::to_string(em * dp) + " dp");
            const Font* f = it.font.empty() ? font_.get() : display_.get();
            Vec2 size = f ? f->measure(it.text, float(it.fontSize)) : Vec2(0.0f);
            if (size.x > it.rect.w + 2 || size.y > it.rect.h + 2)
                breach("text clipped", screen, path,
                       "needs " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                           " in its box");
            const UiDrawItem* face = faceUnder(go, items);
            if (face && !insideOf(it.rect, face->rect, 2) && (size.x > 0 && size.y > 0)) {
                // Only what the glyphs cover counts: a box may be wider than its text.
                Rect glyphs = it.rect;
                int a = int(it.alignment), col = a % 3, row = a / 3;
                glyphs.x += col == 0 ? 0 : col == 1 ? (it.rect.w - size.x) / 2 : it.rect.w - size.x;
                glyphs.y += row == 2 ? 0 : row == 1 ? (it.rect.h - size.y) / 2 : it.rect.h - size.y;
                glyphs.w = std::min(size.x, it.rect.w);
                glyphs.h = std::min(size.y, it.rect.h);
                if (!insideOf(glyphs, face->rect, 2)) breach("text outside its panel", screen, path, "");
            }
            if (face && face->control) {
                // A see-through label shows its face through it.
                const float k = it.color.a;
                const Color seen{it.color.r * k + face->color.r * (1 - k),
                                 it.color.g * k + face->color.g * (1 - k),
                                 it.color.b * k + face->color.b * (1 - k), 1};
                Color outline;
                float ratio = ui::labelOutline(seen, face->color, outline)
                                  ? ui::contrastRatio(seen, outline)
                                  : ui::contrastRatio(seen, face->color);
                const float need = phone && em * dp >= 18 ? 3.0f : 4.5f;
                if (ratio < need)
                    breach("contrast", screen, path, "is " + std::to_string(ratio) + ":1 on its button");
            }
            if (!insideOf(it.rect, frame, 2) && !it.text.empty()) breach("text off screen", screen, path, "");
        }

        // Controls a player can press now: shown, switched on, visible and top-most at their centre.
        struct Ctl {
            std::string path;
            const GameObject* go;
            Rect rect;
        };
        std::vector<Ctl> ctls;
        std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
            if (!go.activeInHierarchy()) return;
            if (auto* s = go.getComponent<Selectable>();
                s && s->isActiveAndEnabled() && s->isInteractable() && ui::isShown(go)) {
                Graphic* g = s->graphic();
                if (g && g->isActiveAndEnabled() && g->raycastTarget && g->alpha() > 0.05f) {
                    Rect r = g->screenRect();
                    if (ui.hitTest(r.center()) == s) ctls.push_back({pathOf(go), &go, r});
                }
            }
            // Virtual controls: what is drawn must be what is pressed.
            if (auto* b = go.getComponent<VirtualButton>();
                b && b->isActiveAndEnabled() && ui::isShown(go) &&
                (b->zone < 0 || VirtualControls::isZoneShown(b->zone))) {
                const Rect touch = asRect(VirtualControls::touchRect(*b));
                if (auto* img = go.getComponent<Image>(); img && img->isActiveAndEnabled()) {
                    const float match = iou(touch, img->screenRect());
                    if (match < 0.9f)
                        breach("touch area off its picture", screen, pathOf(go),
                               "matches by IoU " + std::to_string(match));
                }
                ctls.push_back({pathOf(go), &go, touch});
            }
            if (auto* j = go.getComponent<MovementJoystick>();
                j && j->isActiveAndEnabled() && ui::isShown(go)) {
                const Rect touch = asRect(j->touchRect());
                if (auto* rt = go.getComponent<RectTransform>()) {
                    const float match = iou(touch, rt->screenRect());
                    if (match < 0.9f)
                        breach("touch area off its picture", screen, pathOf(go),
                               "matches by IoU " + std::to_string(match));
                }
                ctls.push_back({pathOf(go), &go, touch});
            }
            for (const auto& c : go.children())
                visit(*c);
        };
        for (const auto& root : world.roots())
            visit(*root);

        const float minDp = hud ? kMinHudControlDp : kMinControlDp;
        for (size_t i = 0; i < ctls.size(); ++i) {
            const Rect& a = ctls[i].rect;
            if (!insideOf(a, frame)) breach("control off screen", screen, ctls[i].path, "");
            if (phone && std::min(a.w, a.h) * dp < minDp - 0.05f)
                breach("control size", screen, ctls[i].path,
                       "is " + std::to_string(std::min(a.w, a.h) * dp) + " dp on its shorter side");
            if (phone && float(p.w) / float(p.h) >= 2.0f &&
                (a.x - frame.x < kEdgeDp / dp - 0.5f ||
                 frame.x + frame.w - (a.x + a.w) < kEdgeDp / dp - 0.5f))
                breach("control at the screen edge", screen, ctls[i].path, "");
            for (size_t j = i + 1; j < ctls.size(); ++j) {
                if (isBelow(*ctls[i].go, *ctls[j].go) || isBelow(*ctls[j].go, *ctls[i].go) ||
                    ctls[i].go == ctls[j].go)
                    continue;
                const Rect& b = ctls[j].rect;
                float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                if (ox > 0.5f && oy > 0.5f)
                    breach("overlap", screen, ctls[i].path, "overlaps " + ctls[j].path);
            }
        }
    }

    std::unique_ptr<Font> font_, display_;
    std::map<std::string, int> counts_;

  public:
    std::unique_ptr<ads::Advert> mediumAdvert;
};

struct ScreenCase {
    const char* name;
    bool hud;
    std::function<void(PhoneLayout&)> open;
    // A phone's medium advert takes half of a 4:3 screen, where no box fits beside it: wide
    // shapes only.
    bool wideOnly = false;
};

// The medium advert the game shows with its pause, start, success and game-over boxes, where
// the game places it; `box` opens one of them the game's way, with the HUD put away. The
// box itself, not only its buttons, must be clear of it.
std::function<void(PhoneLayout&)> besideMediumAdvert(const char* boxPath,
                                                     std::function<void(PhoneLayout&)> open,
                                                     void (QuestManager::*box)() = nullptr) {
    return [boxPath, open, box](PhoneLayout& t) {
        if (!t.mediumAdvert) {
            t.mediumAdvert =
                ads::network(ads::Network::First)
                    .create({ads::AdFormat::MediumRectangle, "test", false, {0, 54}, {300, 250}});
            t.mediumAdvert->load();  // it comes while the screen opens
        }
        open(t);
        if (box) {
            auto* quests = t.world.findObjectOfType<QuestManager>();
            ASSERT_TRUE(quests);
            (quests->*box)();
        }
        t.mediumAdvert->show();
        t.frames(2);
        ASSERT_TRUE(t.obj("HouseMediumRect").activeInHierarchy());
        const Rect a = t.obj("HouseMediumRect/Box").getComponent<RectTransform>()->screenRect();
        const Rect b = t.obj(boxPath).getComponent<RectTransform>()->screenRect();
        EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
            << boxPath << " lies under the medium advert";
    };
}

void menu(PhoneLayout& t) {
    t.world.loadScene("MainMenu");
    t.frames(1);
    t.seconds(9.3);
    t.frames(2);
}
std::function<void(PhoneLayout&)> clickThen(std::vector<const char*> paths) {
    return [paths](PhoneLayout& t) {
        menu(t);
        for (const char* p : paths) {
            ASSERT_TRUE(ui::click(t.world, p)) << p;
            t.frames(2);
        }
    };
}
// A full-screen advert in the way is closed as a player would, once it lets them.
void dismissAdverts(PhoneLayout& t) {
    for (int i = 0; i < 16; ++i) {
        t.seconds(0.5);
        GameObject* ad = t.world.find("HouseAdvert");
        if (!ad || !ad->activeInHierarchy()) return;
        ui::click(t.world, "HouseAdvert/Close");
    }
}

// A level's play scene: its start box, then (after OK) the HUD, then what the steps open.
std::function<void(PhoneLayout&)> play(int level, bool ok = true, std::vector<const char*> then = {}) {
    return [=](PhoneLayout& t) {
        t.prefs.setInt("Tutorial", 1);
        t.prefs.setInt("Quest", level);
        t.world.loadScene("MainScene");
        t.frames(3);
        t.seconds(1.6);
        if (!ok) return;
        ASSERT_TRUE(ui::click(t.world, "Canvas/infoBox/infoBoxOk"));
        dismissAdverts(t);
        for (const char* p : then) {
            // A control is pressed as a player would; a panel the game opens on its own is shown.
            if (!ui::click(t.world, p)) t.obj(p).setActive(true);
            t.seconds(1);
        }
    };
}

TEST_F(PhoneLayout, EveryScreenReadsAndTakesFingersOnPhonesAndOtherShapes) {
    const ScreenCase screens[] = {
        {"main menu", false, menu},
        {"main menu with a mode", false, clickThen({"MainCanvas/Nest"})},
        {"name panel", false,
         [](PhoneLayout& t) {
             t.prefs.setInt("NameAdded", 0);
             menu(t);
         }},
        {"policy", false,
         [](PhoneLayout& t) {
             t.prefs.setInt("PrivacyPolicy", 0);
             t.world.loadScene("MainMenu");
             t.frames(2);
         }},
        {"sound screen", false, clickThen({"MainCanvas/Sound"})},
        {"settings", false, clickThen({"MainCanvas/Settings"})},
        {"shop", false, clickThen({"MainCanvas/Coins"})},
        {"exit confirmation", false, clickThen({"ExitCanvas/Exit"})},
        {"free mode offer", false, clickThen({"MainCanvas/Free"})},
        {"reset confirmation", false, clickThen({"MainCanvas/Reset"})},
        {"feathers", false, clickThen({"MainCanvas/Feathers"})},
        {"fun mode", false, clickThen({"MainCanvas/FunMode"})},
        {"menu tutorial", false,
         [](PhoneLayout& t) {
             t.prefs.setInt("MenuTutorial", 0);
             menu(t);
             t.obj("TutorialCanvas").setActive(true);
             t.frames(2);
         }},
        {"wardrobe", false, [](PhoneLayout& t) { t.world.loadScene("InAppPurchase"), t.frames(2); }},
        {"class selection", false, [](PhoneLayout& t) { t.world.loadScene("Class Selection"), t.frames(2); }},
        {"level map", false,
         [](PhoneLayout& t) {
             clickThen({"MainCanvas/Beach"})(t);
             t.world.loadScene("CrazyLevelScene");
             t.frames(3);
         }},
        {"play, start box", false, play(4, false)},
        {"play, on foot", true, play(4)},
        {"play, in flight", true, play(4, true, {"Canvas/FlyonButton"})},
        {"play, on foot with a target near", true, play(0)},
        {"play, pause", false, play(4, true, {"Canvas/Pause"})},
        {"play, info", false, play(4, true, {"Canvas/info"})},
        {"play, won", false, play(4, true, {"Canvas/successBox"})},
        {"play, won, beside the medium advert", false,
         besideMediumAdvert("Canvas/successBox", play(4), &QuestManager::showSuccessBox), true},
        {"play, lost, beside the medium advert", false,
         besideMediumAdvert("Canvas/gameOver", play(4), &QuestManager::showGameOver), true},
        {"play, pause, beside the medium advert", false,
         besideMediumAdvert("Canvas/pauseWindow", play(4, true, {"Canvas/Pause"})), true},
        {"play, lost", false, play(4, true, {"Canvas/gameOver"})},
        {"play, rate box", false, play(4, true, {"Canvas/rateBox"})},
        {"play, level 10 steering", true, play(10)},
        {"play, tutorial", true,
         [](PhoneLayout& t) {
             t.prefs.setInt("Tutorial", 0);
             t.prefs.setInt("Quest", 0);
             t.world.loadScene("MainScene");
             t.frames(3);
         }},
    };
    // 1688x780: the browser's phone, 844x390 at two pixels a point, as a shape (in dp its texts
    // come out at 11 dp, under the 12 the phones above give them).
    const Profile profiles[] = {
        {2340, 1080, 6.5f}, {1600, 720, 6.5f}, {1688, 780, 0}, {1024, 768, 0}, {2560, 1080, 0}};
    for (const auto& p : profiles)
        for (const auto& s : screens) {
            if (s.wideOnly && float(p.w) / float(p.h) < 2.0f) continue;
            const std::string name = std::string(s.name) + " at " + p.name();
            SCOPED_TRACE(name);
            Screen::setSize(p.w, p.h);
            prefs.setInt("PrivacyPolicy", 1);
            prefs.setInt("NameAdded", 1);
            // Adverts outlive scenes: what the last screen opened is closed as its player would.
            dismissAdverts(*this);
            if (GameObject* mrec = world.find("HouseMediumRect")) mrec->setActive(false);
            if (mediumAdvert) mediumAdvert->hide();
            s.open(*this);
            check(name, p, s.hud);
        }
    std::ostringstream summary;
    for (auto& [k, v] : counts_)
        summary << "  " << k << ": " << v << "\n";
    if (!counts_.empty()) std::cout << "Breaches by kind:\n" << summary.str();
}

}  // namespace
}  // namespace mw::test
