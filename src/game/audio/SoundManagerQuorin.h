#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// Plays every sound of the game, each with its haptic pulse, runs the music
// and the hole's movement loop, and owns the sound, music and vibration
// settings ("sounds", "music", "vibrations": 0 on, anything else off) with the
// faces of their toggle buttons.
class SoundManagerQuorin : public AbstractSingleton<SoundManagerQuorin> {
  SINKHOLE_COMPONENT(SoundManagerQuorin)
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Source = engine::Ref<engine::AudioSource>;
  using Face = engine::Ref<engine::Image>;

  bool isDealyMusic = false;            // the music starts 6 s after it is switched on
  Source audiosource;                   // the pool source chosen for the latest one-shot (set by the code)
  std::vector<Source> allAudioSources;  // the one-shot pool
  Source BG_audiosource;                // plays its looping track whenever enabled
  Source Movement_audiosource;          // loops all the time; only its volume changes
  Face SoundOn, SoundOff, VibrationOn, VibrationOff, MusicOn, MusicOff;
  int curAudNum = 0;  // the pool cursor
  Clip winClip, holeSize, blockPop, closeHoleClip, uiClick, uiClose, swallowKill, loseScreen, winScreen, cameraShutter;
  std::vector<Clip> SwallowGulps;

  void Awake() override;
  void Start() override;

  bool CanPlaySound() const;
  bool CanPlayBGMusic() const;
  bool CanPlayVibrate() const;

  // The toggle buttons: flip the stored setting, then show its face.
  void SoundOnOff();
  void MusicOnOff();
  void VibrateOnOff();
  void SpriteChanger();
  void BGSound();
  void delayMusic();

  // Picks the pool source for the next one-shot: the cursor's, or the next one when that is busy.
  void CheckAudioStatus();
  // The one way a sound is played: the sound (sound on) and one rigid pulse (vibration on), independently.
  void PlayClip(const Clip& clip, bool isVibrate, float volume);
  void PlayClipUIButton(const Clip& clip);
  void UIClickSound();
  void UICloseSound();
  void PlayGulpSound();
  void PlayMovement();
  void StopMovement();
  // Stops every pool source that is playing.
  void OffSound();
  // Mutes the pool for 3 s, then sets every pool source's volume to 1.
  engine::Routine _OffSound();
  void OpenLink(const std::string& url);

  static void Describe(engine::ComponentTypeBuilder<SoundManagerQuorin>& t) {
    using S = SoundManagerQuorin;
    t.Field("isDealyMusic", &S::isDealyMusic)
        .Field("allAudioSources", &S::allAudioSources)
        .Field("BG_audiosource", &S::BG_audiosource)
        .Field("Movement_audiosource", &S::Movement_audiosource)
        .Field("SoundOn", &S::SoundOn)
        .Field("SoundOff", &S::SoundOff)
        .Field("VibrationOn", &S::VibrationOn)
        .Field("VibrationOff", &S::VibrationOff)
        .Field("MusicOn", &S::MusicOn)
        .Field("MusicOff", &S::MusicOff)
        .Field("curAudNum", &S::curAudNum)
        .Field("winClip", &S::winClip)
        .Field("holeSize", &S::holeSize)
        .Field("blockPop", &S::blockPop)
        .Field("closeHoleClip", &S::closeHoleClip)
        .Field("uiClick", &S::uiClick)
        .Field("uiClose", &S::uiClose)
        .Field("swallowKill", &S::swallowKill)
        .Field("loseScreen", &S::loseScreen)
        .Field("winScreen", &S::winScreen)
        .Field("cameraShutter", &S::cameraShutter)
        .Field("SwallowGulps", &S::SwallowGulps)
        .Method("SoundOnOff", &S::SoundOnOff)
        .Method("MusicOnOff", &S::MusicOnOff)
        .Method("VibrateOnOff", &S::VibrateOnOff)
        .Method("SpriteChanger", &S::SpriteChanger)
        .Method("BGSound", &S::BGSound)
        .Method("delayMusic", &S::delayMusic)
        .Method("CheckAudioStatus", &S::CheckAudioStatus)
        .Method("UIClickSound", &S::UIClickSound)
        .Method("UICloseSound", &S::UICloseSound)
        .Method("PlayGulpSound", &S::PlayGulpSound)
        .Method("PlayMovement", &S::PlayMovement)
        .Method("StopMovement", &S::StopMovement)
        .Method("OffSound", &S::OffSound)
        .Method("OpenLink", &S::OpenLink);
  }

 private:
  // The trace's name for a clip: the field holding it, else its content name.
  std::string ClipName(const Clip& clip) const;
};

}  // namespace game
