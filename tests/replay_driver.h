// Runs the world the way the level screen does, headless and without drawing, and records it.
//
// One frame of play, in the frame loop's and the level screen's order: the scripted player's
// hands on the headless input (keys, mouse, joystick), the frame loop's input mapping into the
// action and cursor globals that the dog reads, the per-frame hook, then the level screen's own
// step (game/world_step.h): the level's timed spawns and rules when the driver has a map, every
// member of CharacterList updated in list order, the particles, then the depth sort that fixes
// the next frame's update order. The headless platform's virtual
// clock advances by the frame's dt, so sounds that have played their length end as they would
// in play; every effect id is registered as a silent sound of kSoundMs, so the world's questions
// whether a sound still plays get answers that do not hang on the demo data. A level starts here
// as the level screen starts it (game/world_step.h): the driver seeds the generator when it is
// made, before the level is loaded or its scene built; Start() sets the input globals as a level
// start leaves them (keys and joystick in control, nothing pressed), runs the level start's
// pass, and then sorts the list as the level screen's first drawn frame does before play begins.
//
// Every frame is checked: no NaN or infinity in any field, no negative speed, nothing removed is
// updated or comes back, no sheep appears or vanishes during the updates unless a carrier had it
// (state 32 or 33), and no sheep is held by two carriers (wolves, the eagle, the bandit) at once.
// The hook may add sheep (timed spawns). Problems are collected as text.
//
// The trace: per frame a line "frame N rnd S" with the generator's state, then one line per
// member in list order: its place in the list, "#k" (the k-th member in the order of creation:
// the level's own in list order at the start, then those appended during play), its
// kind's name and its fields as "name=value" (floats with nine significant digits, which gives
// back the exact float). A full trace writes a member's fields when it first shows and then only
// those that changed since the frame before, so a kept trace stays small; a digest trace keeps one
// hash of every frame's complete fields instead. After the members come a line "world" with the
// score and the profile's upgrade levels and collected flags (in a full trace only when it
// changed), a line "sounds" with the ids of the sounds started in the frame, and one line
// "new particle" per particle added in the frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "events/input_mapping.h"
#include "framework/audiolist.h"
#include "framework/particlelist.h"
#include "game/bandit.h"
#include "game/bar.h"
#include "game/character.h"
#include "game/dog.h"
#include "game/eagle.h"
#include "game/fence.h"
#include "game/grass.h"
#include "game/map.h"
#include "game/powerup.h"
#include "game/scenery.h"
#include "game/sheep.h"
#include "game/swamp.h"
#include "game/tree.h"
#include "game/wolf.h"
#include "game/world_step.h"
#include "include/settings.h"
#include "platform/audio.h"
#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "profile/profile.h"

namespace replay {

// Appends "name=value" pairs to one trace line, floats exactly.
class Fields {
 public:
  explicit Fields(std::string& line) : line_(line) {}
  void Int(const char* name, int v) { Put(name, std::to_string(v)); }
  void Float(const char* name, float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    Put(name, buffer);
    if (!std::isfinite(v)) non_finite_.push_back(name);
  }
  const std::vector<std::string>& NonFinite() const { return non_finite_; }

 private:
  void Put(const char* name, const std::string& value) {
    line_ += ' ';
    line_ += name;
    line_ += '=';
    line_ += value;
  }
  std::string& line_;
  std::vector<std::string> non_finite_;
};

// The name a trace gives a member, and its fields. Kinds without their own entry here trace the
// base fields under the name "character"; a new kind adds its fields below.
inline std::string Describe(const Character& c, Fields& f) {
  f.Float("x", c.x);
  f.Float("y", c.y);
  f.Int("hw", c.half_width);
  f.Int("hh", c.half_height);
  f.Int("ox", c.offset_x);
  f.Int("oy", c.offset_y);
  f.Int("hp", c.hp);
  f.Int("max_hp", c.max_hp);
  f.Float("health_timer", c.health_timer);
  f.Int("in_goal", c.in_goal);
  f.Int("surplus", c.surplus);
  f.Int("type_id", c.type_id);
  f.Int("kind", c.kind);
  f.Int("mask", c.mask);
  f.Int("bumped", c.bumped);
  f.Int("layer", c.layer);
  f.Int("angle", c.angle);
  f.Float("speed", c.speed);
  f.Float("max_speed", c.max_speed);
  f.Float("acceleration", c.acceleration);
  f.Int("anim", c.animation ? c.animation->id : 0);
  f.Float("anim_time", c.animation ? c.animation->time : 0.0f);
  if (const auto* s = dynamic_cast<const SheepCharacter*>(&c)) {
    f.Int("breed", s->breed);
    f.Int("state", s->state);
    f.Float("timer", s->timer);
    f.Int("heading", s->heading);
    f.Float("jump_base_y", s->jump_base_y);
    f.Float("jump_speed", s->jump_speed);
    f.Int("jump_length", s->jump_length);
    return "sheep";
  }
  if (const auto* d = dynamic_cast<const DogCharacter*>(&c)) {
    f.Float("bark_timer", d->bark_timer);
    f.Int("bark_range", d->bark_range);
    f.Int("bark_armed", d->bark_armed);
    f.Float("run_speed", d->run_speed);
    f.Float("run_acceleration", d->run_acceleration);
    f.Int("state", d->state);
    f.Float("state_timer", d->state_timer);
    return "dog";
  }
  if (const auto* t = dynamic_cast<const TreeCharacter*>(&c)) {
    f.Int("powerup", t->powerup);
    f.Int("bark_hit", t->bark_hit);
    f.Int("image", t->image);
    f.Int("disappear", t->disappear);
    f.Int("message", t->message);
    return "tree";
  }
  if (const auto* e = dynamic_cast<const FenceCharacter*>(&c)) {
    f.Int("bark_hit", e->bark_hit);
    f.Int("image", e->image);
    return "fence";
  }
  if (const auto* p = dynamic_cast<const PowerupCharacter*>(&c)) {
    f.Int("powerup", p->powerup);
    f.Int("image", p->image);
    f.Int("launched", p->launched);
    f.Int("in_flight", p->in_flight);
    f.Float("landing_y", p->landing_y);
    f.Float("sparkle_timer", p->sparkle_timer);
    f.Int("message", p->message);
    return "prize";
  }
  if (const auto* g = dynamic_cast<const SceneryCharacter*>(&c)) {
    f.Int("image", g->image);
    return "scenery";
  }
  // A carrier traces whether it holds a sheep; the sheep's own fields (state 32 or 33, its
  // position) show which one.
  if (const auto* w = dynamic_cast<const WolfCharacter*>(&c)) {
    f.Int("state", w->state);
    f.Float("timer", w->timer);
    f.Float("run_timer", w->run_timer);
    f.Int("target_angle", w->target_angle);
    f.Int("carried", w->carried ? 1 : 0);
    return "wolf";
  }
  if (const auto* e = dynamic_cast<const EagleCharacter*>(&c)) {
    f.Int("state", e->state);
    f.Float("wander_timer", e->wander_timer);
    f.Float("bird_y", e->bird_y);
    f.Float("flight_vx", e->flight_vx);
    f.Float("flight_vy", e->flight_vy);
    f.Float("flight_time", e->flight_time);
    f.Float("flight_length", e->flight_length);
    f.Int("carried", e->carried ? 1 : 0);
    return "eagle";
  }
  if (const auto* b = dynamic_cast<const BanditCharacter*>(&c)) {
    f.Int("state", b->state);
    f.Float("timer", b->timer);
    f.Int("desired_angle", b->desired_angle);
    f.Int("carried", b->carried_sheep ? 1 : 0);
    return "bandit";
  }
  if (const auto* h = dynamic_cast<const BarCharacter*>(&c)) {
    f.Int("image", h->image);
    return "hurdle";
  }
  if (const auto* m = dynamic_cast<const SwampCharacter*>(&c)) {
    f.Int("image", m->image);
    return "swamp";
  }
  if (const auto* g = dynamic_cast<const GrassCharacter*>(&c)) {
    f.Int("image", g->image);
    return "grass";
  }
  return "character";
}

// A particle's fields, for the frame that added it.
inline void DescribeParticle(const Particle& p, Fields& f) {
  f.Int("image", p.image);
  f.Float("x", p.x);
  f.Float("y", p.y);
  f.Float("angle", p.angle);
  f.Float("speed", p.speed);
  f.Float("acceleration", p.acceleration);
  f.Int("alpha_mode", p.alpha_mode);
  f.Float("alpha_end", p.alpha_peak);
  f.Int("scale_mode", p.scale_mode);
  f.Float("scale_start", p.scale_base);
  f.Float("scale_end", p.scale_peak);
  f.Int("delay", p.delay);
  f.Int("lifetime", p.lifetime);
  f.Int("forced", p.forced);
}

// The headless audio with every sound started noted by the channel it was cued on.
class NotingAudio : public Audio {
 public:
  explicit NotingAudio(Audio& inner) : inner_(inner) {}
  Channel AllocChannel() override { return inner_.AllocChannel(); }
  void FreeChannel(Channel channel) override { inner_.FreeChannel(channel); }
  void Cue(Channel channel, SoundPtr sound) override {
    cued_.push_back(channel);
    inner_.Cue(channel, std::move(sound));
  }
  void Resume(Channel channel) override { inner_.Resume(channel); }
  void Pause(Channel channel) override { inner_.Pause(channel); }
  void Stop(Channel channel) override { inner_.Stop(channel); }
  void SetVolume(Channel channel, float volume) override { inner_.SetVolume(channel, volume); }
  void SetPan(Channel channel, float pan) override { inner_.SetPan(channel, pan); }
  void SetRate(Channel channel, float rate) override { inner_.SetRate(channel, rate); }
  bool Playing(Channel channel) override { return inner_.Playing(channel); }
  // The channels cued since the last call.
  std::vector<Channel> TakeCued() { return std::exchange(cued_, {}); }

 private:
  Audio& inner_;
  std::vector<Channel> cued_;
};

// The scripted player's hands: the headless input, as a person at the keys, mouse and joystick
// would set it before the frame loop maps it.
using Hands = std::function<void(int frame, Input& in)>;

class Driver {
  // What the trace knows of a member: its number and its fields as last written.
  struct Seen {
    int id = 0;
    std::vector<std::string> fields;  // " name=value" as last written
  };

 public:
  // Length of the silent sound registered under every effect id, and the ids.
  static constexpr int kSoundMs = 400;
  static constexpr int kSoundIds = 63;

  // Called at the start of every frame, before the input is mapped: the player's hands.
  Hands play_input;
  // Called after the input is mapped, with the frame's number (from 1) and dt.
  std::function<void(int frame, float dt)> before_updates;
  // The level whose timed spawns and rules run in every frame, as the level screen runs them;
  // null: a scene without a level. Its rules are asked while `playing` holds; `decided` hears
  // when one holds (the level screen then stops asking: set playing to false).
  MapPtr map;
  bool playing = true;
  std::function<void(world::Decision)> decided;

  // Installs the headless platform (restored when the driver goes), the silent sounds and a
  // fresh CharacterList, and seeds the generator as a level start does before its level loads.
  Driver()
      : saved_(GetPlatform()),
        backend_(MakeHeadlessBackend()),
        services_(backend_->Services()),
        audio_(*services_.audio) {
    Platform p = services_;
    p.audio = &audio_;
    ReplacePlatform(p);
    AudioList::mSounds.Clear();
    auto silence = std::make_shared<Sound>();
    silence->samples.assign(static_cast<std::size_t>(silence->rate) * kSoundMs / 1000, 0);
    for (int id = 1; id <= kSoundIds; ++id) {
      auto c = std::make_shared<AudioContainer>();
      c->id = id;
      c->sound = silence;
      c->owner = &audio_;
      c->channel = audio_.AllocChannel();
      c->base_volume = 1.0f;
      AudioList::mSounds.Add(c);
    }
    CharacterList = std::make_shared<CharacterListType>();
    ParticleList::Clear();
    world::SeedLevel();
  }
  ~Driver() {
    CharacterList.reset();
    ParticleList::Clear();
    AudioList::mSounds.Clear();
    ActionKey = ActionLeft = ActionRight = ActionUp = ActionDown = 0;
    ActionOK = 1;
    ControlType = 0;
    ReplacePlatform(saved_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // The level start, once the level is loaded: its pass, then the first drawn frame's sort.
  void Start() {
    Input& in = Keys();
    ActionKey = ActionLeft = ActionRight = ActionUp = ActionDown = 0;
    ActionOK = 1;
    ControlType = 1;
    MouseXPos = MouseXPosBackup = in.MouseX();
    MouseYPos = MouseYPosBackup = in.MouseY();
    Remember();
    world::StepHooks hooks;
    if (checks_) hooks.before_each = [this](const Character& c) { CheckUpdated(c); };
    world::StartPass(hooks);
    IdentifyNew();
    Happenings();
    CharacterList->Sort();
    if (checks_) Check();
    Record();
  }

  // One frame of play of dt ticks.
  void Frame(float dt) {
    ++frame_;
    particles_before_.clear();
    for (const ParticlePtr& p : ParticleList::mParticles) particles_before_.insert(p.get());
    if (auto* clock = GetPlatform().clock) {
      // The virtual clock of the headless platform, in milliseconds.
      if (auto* v = dynamic_cast<VirtualClock*>(clock)) v->Advance(static_cast<int64_t>(dt * 10));
    }
    Input& in = Keys();
    in.Poll();
    if (play_input) play_input(frame_, in);
    MapInput(dt);
    if (before_updates) before_updates(frame_, dt);
    // The level screen's own step: the level's spawns and rules, the updates, the particles, the
    // depth sort.
    world::StepHooks hooks;
    hooks.before_tests = [this] {
      if (checks_) Remember();  // after the timed spawns, which may add sheep
      return true;
    };
    hooks.decided = [this](world::Decision d) {
      if (decided) decided(d);
    };
    if (checks_) hooks.before_each = [this](const Character& c) { CheckUpdated(c); };
    hooks.after_updates = [this] {
      IdentifyNew();
      Happenings();
    };
    world::Step(map.get(), dt, playing, hooks);
    if (checks_) Check();
    Record();
  }

  int FrameNumber() const { return frame_; }
  const std::vector<std::string>& Problems() const { return problems_; }

  // Tracing: full fields or one digest per frame; off when neither is asked for.
  enum class Trace { kNone, kFull, kDigest };
  void SetTrace(Trace mode) { trace_ = mode; }
  // The full trace text, or the digest lines "N hash".
  const std::string& TraceText() const { return text_; }

  // Checks off: only the frame itself runs (the benchmark).
  void SetChecks(bool on) { checks_ = on; }

  // Digests kept from an earlier run ("N hash" lines): the first frame whose digest differs is
  // named, with its fields as this run has them, in Mismatch().
  void ExpectDigests(std::vector<std::string> lines) { expected_ = std::move(lines); }
  const std::string& Mismatch() const { return mismatch_; }

  // The full text of the current frame (also while only digests are kept).
  std::string FrameText() const {
    std::string out = "frame " + std::to_string(frame_) + " rnd " + std::to_string(RndSeed()) + "\n";
    int index = 0;
    for (const CharacterPtr& c : *CharacterList) {
      std::string line;
      Fields f(line);
      const std::string name = Describe(*c, f);
      out += std::to_string(index++) + " " + name + line + "\n";
    }
    return out + world_ + happenings_;
  }

  // The frame's line and, per member, the fields that changed since the last frame recorded.
  std::string DeltaText() {
    std::string out = "frame " + std::to_string(frame_) + " rnd " + std::to_string(RndSeed()) + "\n";
    int index = 0;
    for (const CharacterPtr& c : *CharacterList) {
      std::string line;
      Fields f(line);
      const std::string name = Describe(*c, f);
      Seen& seen = Identify(c);
      std::string changed;
      std::size_t pos = 0;
      std::vector<std::string>& last = seen.fields;
      for (std::size_t field = 0; pos < line.size(); ++field) {
        const std::size_t end = std::min(line.find(' ', pos + 1), line.size());
        const std::string word = line.substr(pos, end - pos);
        if (field >= last.size()) last.resize(field + 1);
        if (last[field] != word) changed += word;
        last[field] = word;
        pos = end;
      }
      out += std::to_string(index++) + " #" + std::to_string(seen.id) + " " + name + changed +
             "\n";
    }
    // The world line when it changed; the sounds and the new particles of every frame.
    if (world_ != last_world_) out += world_;
    last_world_ = world_;
    return out + happenings_;
  }

  static uint64_t Digest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char ch : text) {
      h ^= ch;
      h *= 1099511628211ull;
    }
    return h;
  }

 private:
  // A member visited must still be in the list (the walk skips removed ones).
  void CheckUpdated(const Character& c) {
    if (removed_.count(&c) != 0 || !CharacterList->Contains(&c)) Problem("a removed member was updated");
  }

  // The member's trace identity: the next number when the trace first sees it.
  Seen& Identify(const CharacterPtr& c) {
    auto [it, fresh] = seen_.try_emplace(c.get());
    if (fresh) {
      it->second.id = next_id_++;
      held_.push_back(c);
    }
    return it->second;
  }
  // Members appended during the pass are numbered in the order they were created (the list's
  // order before the depth sort moves them).
  void IdentifyNew() {
    if (trace_ != Trace::kFull) return;
    for (const CharacterPtr& c : *CharacterList) Identify(c);
  }

  // What the frame did besides the members' fields: the "world" line and the particles added.
  void Happenings() {
    std::string line = "world";
    Fields f(line);
    f.Int("score", Profile::current_score);
    f.Int("dog_range", Profile::dog_range);
    f.Int("dog_speed", Profile::dog_speed);
    std::string flags;
    for (int v : Profile::powerup_status) flags += v ? '1' : '0';
    flags += '/';
    for (int v : Profile::secret_status) flags += v ? '1' : '0';
    world_ = line + " collected=" + flags + "\n";
    happenings_.clear();
    std::string sounds;
    for (Channel channel : audio_.TakeCued()) {
      for (const AudioContainerPtr& c : AudioList::mSounds)
        if (c->channel == channel) sounds += " " + std::to_string(c->id);
    }
    if (!sounds.empty()) happenings_ += "sounds" + sounds + "\n";
    for (const ParticlePtr& p : ParticleList::mParticles) {
      if (particles_before_.count(p.get()) != 0) continue;
      std::string pl = "new particle";
      Fields pf(pl);
      DescribeParticle(*p, pf);
      happenings_ += pl + "\n";
    }
    particles_before_.clear();
  }

  // The members before the pass, for the checks after it.
  void Remember() {
    before_.clear();
    for (const CharacterPtr& c : *CharacterList) before_.push_back(c);
  }

  // The sheep a member holds, when it is a carrier.
  static const Character* Held(const Character& c) {
    if (const auto* w = dynamic_cast<const WolfCharacter*>(&c)) return w->carried.get();
    if (const auto* e = dynamic_cast<const EagleCharacter*>(&c)) return e->carried.get();
    if (const auto* b = dynamic_cast<const BanditCharacter*>(&c)) return b->carried_sheep.get();
    return nullptr;
  }

  void Check() {
    std::set<const Character*> now;
    std::set<const Character*> held;
    for (const CharacterPtr& c : *CharacterList) {
      now.insert(c.get());
      if (const Character* sheep = Held(*c); sheep && !held.insert(sheep).second)
        Problem("a sheep is held by two carriers");
      if (removed_.count(c.get()) != 0) Problem("a removed member is back in the list");
      std::string line;
      Fields f(line);
      const std::string name = Describe(*c, f);
      for (const std::string& field : f.NonFinite()) Problem(name + " " + field + " is not finite");
      if (c->speed < 0.0f) Problem(name + " has a negative speed");
      if (dynamic_cast<const SheepCharacter*>(c.get()) &&
          std::find_if(before_.begin(), before_.end(),
                       [&](const CharacterPtr& b) { return b.get() == c.get(); }) == before_.end())
        Problem("a sheep appeared during the updates");
    }
    for (const CharacterPtr& b : before_) {
      if (now.count(b.get()) != 0) continue;
      removed_.insert(b.get());
      kept_.push_back(b);  // keeps the address from being reused by a new member
      if (const auto* s = dynamic_cast<const SheepCharacter*>(b.get())) {
        if (s->state != SheepCharacter::kCarried && s->state != SheepCharacter::kHidden)
          Problem("a sheep vanished without a carrier");
      }
    }
  }

  void Record() {
    if (trace_ == Trace::kFull) {
      text_ += DeltaText();
    } else if (trace_ == Trace::kDigest) {
      const std::string frame_text = FrameText();
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%d %016llx", frame_,
                    static_cast<unsigned long long>(Digest(frame_text)));
      text_ += buffer;
      text_ += '\n';
      if (!expected_.empty() && mismatch_.empty()) {
        const std::size_t index = static_cast<std::size_t>(frame_);
        const std::string kept = index < expected_.size() ? expected_[index] : "(none)";
        if (kept != buffer)
          mismatch_ = "frame " + std::to_string(frame_) + " differs: kept \"" + kept + "\", now \"" +
                      buffer + "\"; its fields now:\n" + frame_text;
      }
    }
  }

  void Problem(const std::string& what) {
    problems_.push_back("frame " + std::to_string(frame_) + ": " + what);
  }

  Platform saved_;
  std::unique_ptr<Backend> backend_;
  Platform services_;
  NotingAudio audio_;
  std::set<const Particle*> particles_before_;
  std::string world_, last_world_, happenings_;
  int frame_ = 0;
  std::map<const Character*, Seen> seen_;
  std::vector<CharacterPtr> held_;  // keeps the addresses in seen_ from being reused
  int next_id_ = 0;
  Trace trace_ = Trace::kNone;
  bool checks_ = true;
  std::vector<std::string> expected_;
  std::string mismatch_;
  std::string text_;
  std::vector<CharacterPtr> before_;
  std::vector<CharacterPtr> kept_;
  std::set<const Character*> removed_;
  std::vector<std::string> problems_;
};

}  // namespace replay
