#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Several one-shots, the music and the movement loop overlap: full-scale voices would clip.
constexpr float kMixLevel = 0.5f;
// Clips this long stream from their files; the longest one-shot (the win screen's) is 1.5 s.
constexpr float kStreamSeconds = 8.f;

int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.f, 1.f) * kMixLevel * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

struct SdlAudioDevice::Loaded {
  std::vector<Uint8> buffer;  // owned here: a chunk made by Mix_QuickLoad_RAW only points at it
  Mix_Chunk* chunk = nullptr;
  Mix_Music* stream = nullptr;  // a long clip, read from its file as it plays
  bool wholeTried = false;      // the chunk was made (or could not be)
  ~Loaded() {
    if (chunk) Mix_FreeChunk(chunk);
    if (stream) Mix_FreeMusic(stream);
  }
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::filesystem::path soundFolder, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a sound card SDL_Init succeeds on ALSA and only this fails.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->soundFolder_ = std::move(soundFolder);
  Mix_QuerySpec(&device->frequency_, &device->format_, &device->channels_);
  Mix_AllocateChannels(0);  // channels are made as voices open
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);  // no chunk or stream may be freed while it plays
  Mix_HaltMusic();
  loaded_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::OpenVoice() {
  auto free = std::find(voiceOpen_.begin(), voiceOpen_.end(), false);
  const int voice = static_cast<int>(free - voiceOpen_.begin());
  if (free == voiceOpen_.end()) {
    voiceOpen_.push_back(true);
    Mix_AllocateChannels(static_cast<int>(voiceOpen_.size()));
  } else {
    *free = true;
  }
  Mix_Volume(voice, MixerVolume(1.f));
  return voice;
}

void SdlAudioDevice::CloseVoice(int voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  HaltStream(voice);
  voiceOpen_[voice] = false;
}

void SdlAudioDevice::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  HaltStream(voice);
  Mix_Volume(voice, MixerVolume(volume));
  Loaded* loaded = Load(clip);
  if (loaded->stream && (streamVoice_ < 0 || !Mix_PlayingMusic())) {  // the one stream is free
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(loaded->stream, loop ? -1 : 0) == 0) {
      streamVoice_ = voice;
      return;
    }
    Log::Write("audio: " + clip.path + ": " + Mix_GetError());
  }
  if (!loaded->wholeTried) LoadWhole(clip, *loaded);  // a second stream at once, or one that would not start
  if (loaded->chunk) Mix_PlayChannel(voice, loaded->chunk, loop ? -1 : 0);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  if (!Valid(voice)) return;
  Mix_Volume(voice, MixerVolume(volume));
  if (voice == streamVoice_) Mix_VolumeMusic(MixerVolume(volume));
}

void SdlAudioDevice::Stop(int voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  HaltStream(voice);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  if (!Valid(voice)) return false;
  return voice == streamVoice_ ? Mix_PlayingMusic() != 0 : Mix_Playing(voice) != 0;
}

void SdlAudioDevice::SetMixTap(MixTap tap) {
  Mix_SetPostMix(nullptr, nullptr);  // waits for the audio thread, so the tap is never half replaced
  tap_ = std::move(tap);
  if (!tap_) return;
  Mix_SetPostMix(
      [](void* self, Uint8* stream, int length) {
        static_cast<SdlAudioDevice*>(self)->tap_(reinterpret_cast<const int16_t*>(stream),
                                                 static_cast<size_t>(length) / sizeof(int16_t));
      },
      this);
}

void SdlAudioDevice::HaltStream(int voice) {
  if (voice != streamVoice_) return;
  Mix_HaltMusic();
  streamVoice_ = -1;
}

bool SdlAudioDevice::Valid(int voice) const {
  return voice >= 0 && voice < static_cast<int>(voiceOpen_.size()) && voiceOpen_[voice];
}

SdlAudioDevice::Loaded* SdlAudioDevice::Load(const AudioClip& clip) {
  auto& slot = loaded_[clip.path];
  if (slot) return slot.get();
  slot = std::make_unique<Loaded>();
  if (clip.length >= kStreamSeconds) {
    slot->stream = Mix_LoadMUS((soundFolder_ / clip.file).string().c_str());
    if (slot->stream) return slot.get();
    Log::Write("audio: " + clip.path + ": " + Mix_GetError() + "; it is loaded whole");
  }
  LoadWhole(clip, *slot);
  return slot.get();
}

void SdlAudioDevice::LoadWhole(const AudioClip& clip, Loaded& slot) const {
  slot.wholeTried = true;
  const PcmSamples pcm = clip.ReadSamples(soundFolder_);
  if (pcm.samples.empty()) return;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    Log::Write("audio: " + clip.path + ": " + SDL_GetError());
    return;
  }
  const size_t bytes = pcm.samples.size() * sizeof(int16_t);
  slot.buffer.resize(bytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(slot.buffer.data(), pcm.samples.data(), bytes);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = slot.buffer.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Write("audio: " + clip.path + ": " + SDL_GetError());
    return;
  }
  const Uint32 converted = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
  // The conversion works in a buffer len_mult times the input (up to 4×): keep only what it made.
  slot.buffer.resize(converted);
  slot.buffer.shrink_to_fit();
  slot.chunk = Mix_QuickLoad_RAW(slot.buffer.data(), converted);
}

}  // namespace engine
