#include "engine/audio/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr int kInitialChannels = 24;
constexpr int kMaxChannels = 192;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit mono WAV in memory, which the mixer converts to the device format.
std::vector<std::uint8_t> ToWav(const AudioClip& clip) {
  const auto frames = static_cast<std::uint32_t>(clip.SampleCount());
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
  std::vector<std::uint8_t> out;
  out.reserve(44 + frames * 2);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 36 + frames * 2);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, frames * 2);
  for (float s : clip.Samples())
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  return out;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Infof("Audio: {}", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceSampleRate, AUDIO_S16SYS, 2, kDeviceBufferFrames) != 0 &&
      Mix_OpenAudio(kDeviceSampleRate, AUDIO_S16SYS, 2, 2 * kDeviceBufferFrames) != 0) {
    Log::Infof("Audio: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
  backend->channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second.chunk;
  const std::vector<std::uint8_t> wav = ToWav(clip);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Warningf("Audio: clip '{}' could not be converted: {}", clip.Name(), Mix_GetError());
    return nullptr;
  }
  return chunk;
}

int SdlAudioBackend::FreeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i] == 0) return static_cast<int>(i);
  const int before = static_cast<int>(channels_.size());
  if (before >= kMaxChannels) return -1;
  const int now = Mix_AllocateChannels(before * 2);  // playing channels keep playing
  channels_.resize(static_cast<std::size_t>(std::max(now, 0)), 0);
  return now > before ? before : -1;
}

AudioBackend::VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  if (!clip->Ready()) {
    const VoiceId id = next_++;
    waiting_[id] = {clip, volume, loop, false};
    return id;
  }
  const VoiceId id = next_;
  if (Start(id, clip, volume, loop) < 0) return 0;
  ++next_;
  return id;
}

int SdlAudioBackend::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (clip->SampleCount() == 0) return -1;
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (!chunk) return -1;
  chunks_.try_emplace(clip->Id(), Converted{clip, chunk});
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  channels_[static_cast<std::size_t>(channel)] = id;
  return channel;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channels_.begin(), channels_.end(), voice);
  return it == channels_.end() ? -1 : static_cast<int>(it - channels_.begin());
}

void SdlAudioBackend::Stop(VoiceId voice) {
  waiting_.erase(voice);
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return waiting_.count(voice) > 0 || ChannelOf(voice) >= 0; }

bool SdlAudioBackend::IsPaused(VoiceId voice) const {
  if (auto it = waiting_.find(voice); it != waiting_.end()) return it->second.paused;
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Paused(channel) != 0;
}

int SdlAudioBackend::ActiveVoices() const {
  return static_cast<int>(waiting_.size()) +
         static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](VoiceId v) { return v != 0; }));
}

void SdlAudioBackend::Update(float) {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i] != 0 && !Mix_Playing(static_cast<int>(i))) channels_[i] = 0;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const Waiting& w = it->second;
    if (!w.clip->Ready()) {
      ++it;
      continue;
    }
    if (const int channel = Start(it->first, w.clip, w.volume, w.loop); channel >= 0 && w.paused) Mix_Pause(channel);
    it = waiting_.erase(it);
  }
}

}  // namespace engine
