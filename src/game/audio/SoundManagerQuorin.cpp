/*
 * Reads three stored settings and applies them to the one-shots, the music source, the movement
 * loop and the toggle faces. No setting is cached: the checks read Prefs at each call, so a flip
 * counts from the next sound or pulse on. One-shots go through PlayClip, which has
 * CheckAudioStatus put a pool source into audiosource and then plays on it. Music is started by
 * enabling its source, at once in BGSound or later in delayMusic.
 */
#include "game/audio/SoundManagerQuorin.h"

#include "engine/automation/Trace.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/settings/Prefs.h"
#include "game/audio/VibrationManager.h"
#include "game/core/RandomStreams.h"
#include "game/flow/PrefsKeys.h"

namespace game {

namespace {

// A key that was never stored reads as 0 and so counts as on.
bool IsOn(const char* key) {
  return engine::Prefs::GetInt(key, 0) == 0;
}
// 0 becomes 1; any other value (a stored 2 too) becomes 0.
void Flip(const char* key) {
  engine::Prefs::SetInt(key, IsOn(key) ? 1 : 0);
}

void Show(const engine::Ref<engine::Image>& face, bool shown) {
  if (auto* image = face.get()) image->SetEnabled(shown);
}

}  // namespace

// The base Awake can leave this object destroyed, and then it must not hook itself to the music
// source. The callback looks the trace up each time it runs, so it needs no trace to exist yet.
void SoundManagerQuorin::Awake() {
  AbstractSingleton::Awake();
  if (isDestroyed()) return;
  if (auto* music = BG_audiosource.get()) {
    engine::World* w = &world();  // the source may outlive this manager, never its world
    music->onClipPlaying = [w](bool playing) {
      if (w->services().trace) w->services().trace->Write("music", {{"playing", playing}});
    };
  }
}

void SoundManagerQuorin::Start() {
  CheckAudioStatus();
  SpriteChanger();
  BGSound();
}

bool SoundManagerQuorin::CanPlaySound() const {
  return IsOn(keys::kSounds);
}
bool SoundManagerQuorin::CanPlayBGMusic() const {
  return IsOn(keys::kMusic);
}
bool SoundManagerQuorin::CanPlayVibrate() const {
  return IsOn(keys::kVibrations);
}

// The flip must come first, because SpriteChanger reads the stored value back to choose the face.
void SoundManagerQuorin::SoundOnOff() {
  Flip(keys::kSounds);
  SpriteChanger();
}

void SoundManagerQuorin::MusicOnOff() {
  Flip(keys::kMusic);
  SpriteChanger();
  BGSound();
}

void SoundManagerQuorin::VibrateOnOff() {
  Flip(keys::kVibrations);
  SpriteChanger();
}

void SoundManagerQuorin::SpriteChanger() {
  // All six are hidden first and then one of each pair is shown, so an image that serves both
  // slots of a pair still ends up visible.
  for (const Face* face : {&SoundOn, &SoundOff, &VibrationOn, &VibrationOff, &MusicOn, &MusicOff}) Show(*face, false);
  Show(CanPlaySound() ? SoundOn : SoundOff, true);
  Show(CanPlayVibrate() ? VibrationOn : VibrationOff, true);
  Show(CanPlayBGMusic() ? MusicOn : MusicOff, true);
}

void SoundManagerQuorin::BGSound() {
  engine::AudioSource* music = BG_audiosource.get();
  if (!CanPlayBGMusic()) {
    if (music) music->SetEnabled(false);
    return;
  }
  if (!isDealyMusic) {
    if (music) music->SetEnabled(true);
    return;
  }
  if (music) music->SetEnabled(false);
  Invoke("delayMusic", 6.f);
}

void SoundManagerQuorin::delayMusic() {
  if (!CanPlayBGMusic()) return;  // switched off during the wait
  if (auto* music = BG_audiosource.get()) music->SetEnabled(true);
}

// With 3 sources and the cursor at 4, index 4 % 3 = 1 is tried; if that source is busy the cursor
// becomes 5 and index 2 is taken without asking whether it is busy too. An empty pool leaves
// audiosource as it was.
void SoundManagerQuorin::CheckAudioStatus() {
  const int n = static_cast<int>(allAudioSources.size());
  if (n == 0) return;
  audiosource = allAudioSources[curAudNum % n];
  // Only a busy source moves the cursor: under load sounds take the pool in turn, when quiet they share one.
  if (auto* current = audiosource.get(); current && current->isPlaying()) {
    ++curAudNum;
    audiosource = allAudioSources[curAudNum % n];
  }
}

void SoundManagerQuorin::PlayClip(const Clip& clip, bool isVibrate, float volume) {
  if (CanPlaySound()) {
    CheckAudioStatus();
    if (auto* source = audiosource.get()) {
      source->SetVolume(volume);
      if (source->PlayOneShot(clip))
        if (auto* trace = world().services().trace)
          trace->Write("sound", {{"clip", ClipName(clip)}, {"volume", volume}});
    }
  }
  // These are the steps of Vibrate(rigid, false). Clearing isVibContinued also makes a loop that
  // is already running end after its next pulse.
  if (isVibrate && CanPlayVibrate()) {
    if (VibrationManager* vibration = VibrationManager::Instance.get(); vibration && !vibration->isDestroyed()) {
      vibration->curVibType = VibrationType::vibType::rigid;
      vibration->isVibContinued = false;
      vibration->StartCoroutine(vibration->waitVibration());
    }
  }
}

void SoundManagerQuorin::PlayClipUIButton(const Clip& clip) {
  PlayClip(clip, true, 1.f);
}
void SoundManagerQuorin::UIClickSound() {
  PlayClip(uiClick, true, 1.f);
}
void SoundManagerQuorin::UICloseSound() {
  PlayClip(uiClose, true, 1.f);
}

void SoundManagerQuorin::PlayGulpSound() {
  if (SwallowGulps.empty()) return;
  engine::Random* random = world().random;
  const int n = static_cast<int>(SwallowGulps.size());
  const int i = random ? random->Range(random->Stream(kCosmeticStream), 0, n) : 0;
  PlayClip(SwallowGulps[i], true, 1.f);
}

void SoundManagerQuorin::PlayMovement() {
  if (!CanPlaySound()) return;
  if (auto* movement = Movement_audiosource.get()) movement->SetVolume(1.f);
}

// The setting is not asked here, so a loop made audible before sound was switched off can still be
// silenced.
void SoundManagerQuorin::StopMovement() {
  if (auto* movement = Movement_audiosource.get()) movement->SetVolume(0.f);
}

void SoundManagerQuorin::OffSound() {
  for (const auto& s : allAudioSources)
    if (auto* source = s.get(); source && source->isPlaying()) source->Stop();
}

engine::Routine SoundManagerQuorin::_OffSound() {
  for (const auto& s : allAudioSources)
    if (auto* source = s.get()) source->SetVolume(0.f);
  // The refs are read afresh after the wait, since a source may be gone by then.
  co_await engine::WaitForSeconds{3.f};
  for (const auto& s : allAudioSources)
    if (auto* source = s.get()) source->SetVolume(1.f);
}

void SoundManagerQuorin::OpenLink(const std::string& url) {
  if (auto* device = world().services().device) device->OpenURL(url);
}

// Clips are matched by pointer, not by content, and the first match gives the name, the named
// fields before the gulps; the third gulp is SwallowGulps_2. The last line reads the clip itself,
// so it must not be null.
std::string SoundManagerQuorin::ClipName(const Clip& clip) const {
  const std::pair<const char*, const Clip*> fields[] = {
      {"winClip", &winClip},         {"holeSize", &holeSize},
      {"blockPop", &blockPop},       {"closeHoleClip", &closeHoleClip},
      {"uiClick", &uiClick},         {"uiClose", &uiClose},
      {"swallowKill", &swallowKill}, {"loseScreen", &loseScreen},
      {"winScreen", &winScreen},     {"cameraShutter", &cameraShutter}};
  for (const auto& [name, field] : fields)
    if (*field == clip) return name;
  for (size_t i = 0; i < SwallowGulps.size(); ++i)
    if (SwallowGulps[i] == clip) return "SwallowGulps_" + std::to_string(i);
  return clip->name;  // an object's own swallow sound
}

}  // namespace game
