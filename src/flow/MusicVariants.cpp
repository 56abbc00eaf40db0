#include "flow/MusicVariants.h"

#include "flow/mainmenu.h"
#include "gamecore/DayNightEvents.h"
#include "gamecore/PrefKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void MusicVariants::RegionMusic::describe(Describe<RegionMusic>& d) {
    d.field("firstQuest", &RegionMusic::firstQuest)
        .field("lastQuest", &RegionMusic::lastQuest)
        .field("clip", &RegionMusic::clip);
}

void MusicVariants::describe(Describe<MusicVariants>& d) {
    d.field("Manager", &MusicVariants::Manager)
        .field("levelMusic", &MusicVariants::levelMusic)
        .field("nightOutdoor", &MusicVariants::nightOutdoor)
        .state("night", &MusicVariants::night)
        .op("SetNight", &MusicVariants::SetNight);
}
MW_REGISTER(MusicVariants)

void MusicVariants::start() {
    // Only the surviving manager's partner acts; a copy in a later scene goes with its object.
    if (!Manager || AudioManager::instance.get() != Manager.get()) return;
    instance = Ref<MusicVariants>(this);
    defaults_ = Manager->clips;
    World::current().sceneLoaded.subscribe(this, &MusicVariants::onSceneLoaded);
    daynight::changed().subscribe(this, &MusicVariants::SetNight);
}

void MusicVariants::onDestroy() {
    if (instance.get() == this) {
        World::current().sceneLoaded.unsubscribe(this, &MusicVariants::onSceneLoaded);
        daynight::changed().unsubscribe(this, &MusicVariants::SetNight);
        instance = {};
    }
}

void MusicVariants::setEntry(AudioManager::SoundType type, const Asset<AudioClip>& clip) {
    auto i = static_cast<size_t>(type);
    if (!Manager || i >= Manager->clips.size()) return;
    Manager->clips[i] = clip ? clip : defaults_[i];
}

void MusicVariants::onSceneLoaded() {
    // Levels of a region play its arrangement; free mode and levels outside every row the
    // manager's own track.
    Asset<AudioClip> pick;
    const bool free = mainmenu::instance && mainmenu::instance->freemode;
    const int quest = Prefs::getInt(prefkeys::kQuest, 0);
    if (!free)
        for (const auto& row : levelMusic)
            if (quest >= row.firstQuest && quest <= row.lastQuest) pick = row.clip;
    setEntry(AudioManager::SoundType::gamePlayMusic, pick);
    // Every scene starts by day.
    night = false;
    setEntry(AudioManager::SoundType::outDoorActions, {});
}

void MusicVariants::SetNight(bool isNight) {
    if (night == isNight || !Manager) return;
    night = isNight;
    const auto type = AudioManager::SoundType::outDoorActions;
    const auto i = static_cast<size_t>(type);
    if (i >= Manager->clips.size()) return;
    const std::string was = Manager->clips[i].path();
    setEntry(type, night ? nightOutdoor : Asset<AudioClip>{});
    // The outdoor music, if it is what plays, goes over to the other arrangement.
    AudioSource* music = Manager->musicSource.get();
    if (music && music->isPlaying() && music->clip.path() == was && was != Manager->clips[i].path())
        Manager->PlayBackgroundSound(type);
}

}  // namespace mw
