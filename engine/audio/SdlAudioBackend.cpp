/*
 * Plays clips through SDL2_mixer, whose functions are looked up at run time. Open must succeed
 * before any other method runs, since they all reach the library through Mix. A ready clip is
 * turned into a WAV in memory, converted to a cached chunk and played on a free channel; an
 * unready one is parked in waiting_ under its id. Update has to be called regularly: it frees the
 * channels of finished voices and then starts the parked voices whose samples have arrived.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr int kInitialChannels = 24;
constexpr int kMaxChannels = 192;

// WAV fields are little-endian; writing byte by byte gives that order on any host.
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
  // Counts the bytes after this field: the other 36 of the 44-byte header plus the data. One
  // second at 44100 Hz has 88200 data bytes, so this holds 88236.
  Put32(out, 36 + frames * 2);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, 16);
  // Format 1 is uncompressed PCM, followed by one channel.
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, rate);
  // Bytes per second, then bytes per frame and bits per sample; all three must agree with the
  // 16-bit mono data below.
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put32(out, frames * 2);
  // Clamping first keeps the rounded value inside 16 bits; full scale maps to 32767 and -32767.
  for (float s : clip.Samples())
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  return out;
}

// The mixer library, opened when a device is first wanted: linked in, it and the decoders it pulls
// in would be loaded (and their symbols bound) at every start, headless ones included.
struct Mixer {
  // decltype takes the signatures from the header without calling the functions, so the pointers
  // match them and no link to the library is needed.
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_Paused) Paused = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
};

template <class F>
bool Bind(void* library, const char* name, F& to) {
  to = reinterpret_cast<F>(dlsym(library, name));
  return to != nullptr;
}

// Null, with the reason in `why`, when the library or one of its functions is missing.
const Mixer* OpenMixer(std::string& why) {
  static const Mixer* opened = nullptr;
  static std::string failure;
  static bool tried = false;
  // The outcome is remembered either way, so a missing library is searched for once and later
  // calls report the same reason.
  if (!tried) {
    tried = true;
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    static Mixer mixer;
    if (!library) {
      // dlerror may return null, which must not be assigned to a string.
      const char* error = dlerror();
      failure = error ? error : "libSDL2_mixer-2.0.so.0 not found";
    } else if (Bind(library, "Mix_OpenAudio", mixer.OpenAudio) && Bind(library, "Mix_CloseAudio", mixer.CloseAudio) &&
               Bind(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
               Bind(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) && Bind(library, "Mix_FreeChunk", mixer.FreeChunk) &&
               Bind(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
               Bind(library, "Mix_HaltChannel", mixer.HaltChannel) && Bind(library, "Mix_Volume", mixer.Volume) &&
               Bind(library, "Mix_Pause", mixer.Pause) && Bind(library, "Mix_Resume", mixer.Resume) &&
               Bind(library, "Mix_Paused", mixer.Paused) && Bind(library, "Mix_Playing", mixer.Playing)) {
      opened = &mixer;  // kept open for the process: its functions are called until exit
    } else {
      failure = "libSDL2_mixer-2.0.so.0 lacks a function it should have";
    }
  }
  why = failure;
  return opened;
}

// Requires an earlier successful OpenMixer, as the result is dereferenced unchecked. Open ensures
// this before it creates a backend.
const Mixer& Mix() {
  std::string why;
  return *OpenMixer(why);
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

// Each failure logs its reason and returns null; once the audio subsystem has started, a later
// failure also shuts it down again.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  std::string why;
  if (!OpenMixer(why)) {
    Log::Infof("Audio: {}", why);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Infof("Audio: {}", SDL_GetError());
    return nullptr;
  }
  // A device that refuses the short buffer gets a second try with twice the size, at the cost of
  // more latency.
  if (Mix().OpenAudio(kDeviceSampleRate, AUDIO_S16SYS, 2, kDeviceBufferFrames) != 0 &&
      Mix().OpenAudio(kDeviceSampleRate, AUDIO_S16SYS, 2, 2 * kDeviceBufferFrames) != 0) {
    Log::Infof("Audio: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
  // Sized by the count the mixer reports, so that indices in channels_ are valid mixer channels.
  backend->channels_.assign(static_cast<std::size_t>(Mix().AllocateChannels(kInitialChannels)), 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops before the chunks are freed, because playing channels read from them, and the
  // chunks are freed before the mixer closes.
  Mix().HaltChannel(-1);
  for (auto& [id, converted] : chunks_) Mix().FreeChunk(converted.chunk);
  chunks_.clear();
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second.chunk;
  const std::vector<std::uint8_t> wav = ToWav(clip);
  // The mixer decodes into memory of its own, so wav may go out of scope afterwards. The final 1
  // lets it close the stream wrapper.
  Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Warningf("Audio: clip '{}' could not be converted: {}", clip.Name(), SDL_GetError());
    return nullptr;
  }
  // Not cached here: Start stores it together with the clip's shared pointer, which this method
  // does not have.
  return chunk;
}

int SdlAudioBackend::FreeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i] == 0) return static_cast<int>(i);
  // With no free channel the pool doubles, from 24 to 48, 96 and 192, and then stops growing. The
  // first new channel has the index of the old count.
  const int before = static_cast<int>(channels_.size());
  if (before >= kMaxChannels) return -1;
  const int now = Mix().AllocateChannels(before * 2);  // playing channels keep playing
  channels_.resize(static_cast<std::size_t>(std::max(now, 0)), 0);
  return now > before ? before : -1;
}

AudioBackend::VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  if (!clip->Ready()) {
    // The caller gets a usable id at once; pause and volume changes made meanwhile are kept in the
    // entry and applied when the voice starts.
    const VoiceId id = next_++;
    waiting_[id] = {clip, volume, loop, false};
    return id;
  }
  const VoiceId id = next_;
  if (Start(id, clip, volume, loop) < 0) return 0;
  // The id is used up only when the voice started; 0 is left to mean failure.
  ++next_;
  return id;
}

int SdlAudioBackend::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (clip->SampleCount() == 0) return -1;
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (!chunk) return -1;
  // Does nothing when the clip is already cached.
  chunks_.try_emplace(clip->Id(), Converted{clip, chunk});
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  // Set before playing, since a channel keeps the volume of its previous voice.
  Mix().Volume(channel, MixVolume(volume));
  // A loop count of -1 repeats endlessly and 0 plays once; the last -1 sets no time limit.
  // Ownership is recorded only after success, so a failure leaves the channel free.
  if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return -1;
  channels_[static_cast<std::size_t>(channel)] = id;
  return channel;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  // Zero marks free channels, so searching for it would return one that no voice owns.
  if (voice == 0) return -1;
  auto it = std::find(channels_.begin(), channels_.end(), voice);
  return it == channels_.end() ? -1 : static_cast<int>(it - channels_.begin());
}

void SdlAudioBackend::Stop(VoiceId voice) {
  // A voice is either waiting or on a channel, so both places are tried; unknown ids do nothing.
  waiting_.erase(voice);
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix().HaltChannel(channel);
  channels_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) Mix().Pause(channel);
  else Mix().Resume(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
  if (const int channel = ChannelOf(voice); channel >= 0) Mix().Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return waiting_.count(voice) > 0 || ChannelOf(voice) >= 0; }

bool SdlAudioBackend::IsPaused(VoiceId voice) const {
  if (auto it = waiting_.find(voice); it != waiting_.end()) return it->second.paused;
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix().Paused(channel) != 0;
}

int SdlAudioBackend::ActiveVoices() const {
  return static_cast<int>(waiting_.size()) +
         static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](VoiceId v) { return v != 0; }));
}

void SdlAudioBackend::Update(float) {
  // Freeing finished channels first lets the voices started below reuse them. A paused channel
  // still counts as playing for the mixer and keeps its owner.
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i] != 0 && !Mix().Playing(static_cast<int>(i))) channels_[i] = 0;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    const Waiting& w = it->second;
    if (!w.clip->Ready()) {
      ++it;
      continue;
    }
    // A channel starts out running, so a pause requested during the wait is applied now. If Start
    // fails, the voice is dropped without another attempt.
    if (const int channel = Start(it->first, w.clip, w.volume, w.loop); channel >= 0 && w.paused) Mix().Pause(channel);
    it = waiting_.erase(it);
  }
}

}  // namespace engine
