/*
 * Registers sounds by id and controls playback on the channel each one owns. The calls that take
 * an id go through Playable, so an unknown id or an unusable channel makes them do nothing. Play
 * and PlayMusic share Start, which records the volume group that Apply reads then and on later
 * updates. The global volume factors are read only when Apply runs, so a changed factor reaches a
 * channel at its next start or update.
 */
#include "framework/audiolist.h"

#include "platform/platform.h"

InterpolationPtr MusicVolume = Interpolation::Create(1.0f);
InterpolationPtr SoundVolume = Interpolation::Create(1.0f);

List<AudioContainer> AudioList::mSounds;

namespace {

// The container of a registered id whose channel is usable, or null.
AudioContainer* Playable(int id) {
  AudioContainerPtr c = AudioList::GetAudioContainer(id);
  if (!c || !c->channel || !Audio::Alive(c->owner)) return nullptr;
  return c.get();  // the list keeps it
}

float Factor(const AudioContainer& c) {
  return c.music == 1 ? MusicVolume->Get() : SoundVolume->Get();
}

void Apply(AudioContainer& c, float volume, float pan) {
  // For example, volume 0.5, base volume 0.8 and a factor of 0.5 give 0.2.
  c.owner->SetVolume(c.channel, volume * c.base_volume * Factor(c));
  c.owner->SetPan(c.channel, pan);
}

void Start(int id, float pan, float volume, int music) {
  AudioContainer* c = Playable(id);
  if (!c) return;
  Audio& audio = *c->owner;
  // Must be set before Apply, because Factor chooses the volume group by it.
  c->music = music;
  audio.Cue(c->channel, c->sound);
  Apply(*c, volume, pan);
  audio.SetRate(c->channel, 1.0f);  // undoes a rate a caller set before
  audio.Resume(c->channel);
  // A restart also ends a pause, so a later AudioList::Resume has nothing to do.
  c->paused = 0;
}

}  // namespace

AudioContainer::~AudioContainer() {
  // The static list can outlive the mixer, so the owner is checked before it is used.
  if (channel && Audio::Alive(owner)) owner->FreeChannel(channel);
}

AudioContainerPtr AudioList::GetAudioContainer(int id) {
  for (const AudioContainerPtr& c : mSounds)
    if (c->id == id) return c;
  return nullptr;
}

int AudioList::AddSound(const std::string& path, int id, int flags, float volume) {
  if (GetAudioContainer(id)) return 0;
  SoundPtr sound = LoadSound(path, flags == 1);
  if (!sound) return 0;
  auto c = std::make_shared<AudioContainer>();
  c->id = id;
  c->sound = std::move(sound);
  c->owner = GetPlatform().audio;
  // Without a mixer the channel stays 0: the id is registered and taken, but Playable refuses it.
  if (c->owner) c->channel = c->owner->AllocChannel();
  c->base_volume = volume;
  c->paused = 0;
  c->music = 0;
  mSounds.Add(c);
  return 1;
}

void AudioList::Update(int id, float volume, float pan) {
  if (AudioContainer* c = Playable(id)) Apply(*c, volume, pan);
}

void AudioList::UpdateAll(float volume, float pan) {
  for (const AudioContainerPtr& c : mSounds)
    if (c->channel && Audio::Alive(c->owner)) Apply(*c, volume, pan);
}

void AudioList::Stop(int id) {
  AudioContainer* c = Playable(id);
  if (!c) return;
  c->owner->Stop(c->channel);  // releases the channel
  // The new channel has no volume or pan from here; Start sets both. If the allocation gives 0,
  // Playable refuses this id from then on.
  c->channel = c->owner->AllocChannel();
  c->paused = 0;
}

void AudioList::Pause(int id) {
  AudioContainer* c = Playable(id);
  if (!c || !c->owner->Playing(c->channel)) return;
  c->owner->Pause(c->channel);
  c->paused = 1;
}

void AudioList::Resume(int id) {
  AudioContainer* c = Playable(id);
  // Only a pause made by Pause is undone, so a sound that was stopped or never started is left
  // alone.
  if (!c || c->paused != 1) return;
  c->owner->Resume(c->channel);
  c->paused = 0;
}

int AudioList::IsPlaying(int id) {
  AudioContainer* c = Playable(id);
  return c && c->owner->Playing(c->channel) ? 1 : 0;
}

void AudioList::SetRate(int id, float rate) {
  if (AudioContainer* c = Playable(id)) c->owner->SetRate(c->channel, rate);
}

void AudioList::Play(int id, float pan, float volume) { Start(id, pan, volume, 0); }

void AudioList::PlayMusic(int id, float pan, float volume) { Start(id, pan, volume, 1); }
