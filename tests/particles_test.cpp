/*
 * Checks particles singly and in their shared list: ageing, motion, the alpha and scale curves,
 * drawing, and the cap on their number. A headless video records draw calls, and the tests read
 * position, blend, colour, alpha and scale from those records instead of looking at pixels. Tests
 * of a single particle call its Update or Draw directly, often with the age set by hand, while the
 * list tests go through ParticleList, which also removes what has died. The particle, image and
 * font lists are global, so the fixture empties them before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/fontlist.h"
#include "framework/imagelist.h"
#include "framework/particlelist.h"
#include "include/settings.h"
#include "tests/graphics_support.h"

namespace {

using test_support::Filled;
using test_support::TempDir;
using test_support::TestPlatform;

constexpr int kSpark = 50;  // an 8 x 8 white picture
constexpr int kFont = 3;

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParticleList::Clear();
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
    ResetSettings();
    const std::string path = dir.File("spark.png");
    ASSERT_TRUE(SavePng(path, Filled(8, 8, 0xFFFFFFFFu)));
    ASSERT_EQ(ImageList::AddImage(path, kSpark), 1);
  }
  void TearDown() override {
    ParticleList::Clear();
    ImageList::mImages.Clear();
    FontList::mFonts.Clear();
  }

  // A particle that is valid for the list but has both peaks at 0. Tests that look at its alpha or
  // scale set the peaks themselves.
  static ParticlePtr Spark(int forced = 0) {
    auto p = std::make_shared<Particle>();
    p->image = kSpark;
    p->lifetime = 100;
    p->forced = forced;
    return p;
  }
  // The draw calls one particle makes now.
  std::vector<HeadlessVideo::DrawCall> DrawnBy(Particle& p) {
    // Earlier calls are dropped first, so the result holds just this particle's drawing. It is
    // returned by value and therefore survives the next clearing.
    video.ClearCalls();
    p.Draw();
    return video.Calls();
  }

  TempDir dir;
  // Members are built before SetUp runs, so the fresh platform is in place when the picture is
  // loaded.
  HeadlessVideo& video = TestPlatform::Fresh().video;
};

// Zero peaks matter to whoever creates a particle: in mode 0 the peak is the value used, so a
// particle whose peaks are not set is drawn with alpha 0 and scale 0.
TEST_F(ParticlesTest, NewParticleHasEveryFieldZero) {
  const Particle p;
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.speed, 0.0f);
  EXPECT_EQ(p.alpha_mode, 0);
  EXPECT_EQ(p.scale_peak, 0.0f);
  EXPECT_EQ(p.delay, 0);
  EXPECT_EQ(p.lifetime, 0);
  EXPECT_EQ(p.age, 0.0f);
  EXPECT_EQ(p.image, 0);
  EXPECT_EQ(p.forced, 0);
  const TextParticle t;
  EXPECT_EQ(t.font, 0);
  EXPECT_EQ(t.text, "");
}

TEST_F(ParticlesTest, FullListTakesOnlyForcedParticles) {
  for (std::size_t i = 0; i < ParticleList::kMaxParticles; ++i) ParticleList::AddParticle(Spark());
  ASSERT_EQ(ParticleList::mParticles.Count(), 224u);
  ParticleList::AddParticle(Spark());
  EXPECT_EQ(ParticleList::mParticles.Count(), 224u) << "unforced: dropped";
  ParticlePtr forced = Spark(1);
  ParticleList::AddParticle(forced);
  ASSERT_EQ(ParticleList::mParticles.Count(), 225u);
  EXPECT_EQ(ParticleList::mParticles.Last(), forced) << "appended at the end";
  ParticleList::AddParticle(Spark());
  EXPECT_EQ(ParticleList::mParticles.Count(), 225u) << "forced ones count toward the cap";

  // Two of the old ones die: one below the cap, and an unforced one fits again.
  ParticleList::mParticles.At(0)->lifetime = 1;
  ParticleList::mParticles.At(1)->lifetime = 1;
  // Both reach age 1, equal to their delay 0 plus lifetime 1, so reaching the end is enough to be
  // removed. The count goes from 225 to 223, which leaves room for one unforced particle below the
  // cap of 224.
  ParticleList::Update(1.0f);
  ASSERT_EQ(ParticleList::mParticles.Count(), 223u);
  ParticleList::AddParticle(Spark());
  EXPECT_EQ(ParticleList::mParticles.Count(), 224u);
  ParticleList::AddParticle(Spark());
  EXPECT_EQ(ParticleList::mParticles.Count(), 224u);
}

// With delay 25 and lifetime 60 the particle is drawn from age 25 on and ends at 85. The updates
// bring it to 24.5, 25, 84 and 85.5. The test's own pointer keeps it readable after the list has
// let go of it.
TEST_F(ParticlesTest, DelayHidesAndLifeEndsAtDelayPlusLifetime) {
  ParticlePtr p = Spark();
  p->delay = 25;
  p->lifetime = 60;
  p->alpha_peak = p->scale_peak = 1.0f;
  ParticleList::AddParticle(p);
  ParticleList::Update(24.5f);
  EXPECT_TRUE(DrawnBy(*p).empty()) << "age 24.5 < delay";
  ParticleList::Update(0.5f);
  EXPECT_EQ(DrawnBy(*p).size(), 1u) << "drawn from age 25";
  ParticleList::Update(59.0f);
  EXPECT_EQ(ParticleList::mParticles.Count(), 1u) << "age 84 lives";
  const float x_before = p->x;
  // At speed 10 an update of 1.5 would move it by 1.5, so an unchanged x shows that the end of
  // life is checked before the move.
  p->speed = 10.0f;
  ParticleList::Update(1.5f);
  EXPECT_EQ(ParticleList::mParticles.Count(), 0u) << "age 85.5: removed";
  EXPECT_EQ(p->age, 85.5f);
  EXPECT_EQ(p->x, x_before) << "the last update changes nothing but the age";
}

TEST_F(ParticlesTest, MotionAndAcceleration) {
  struct Case {
    const char* what;
    float angle, speed, acceleration, max_speed;
    int updates;
    float speed_after, x_after, y_after;
  };
  // An update moves by speed / 10 times the time step; angle 0 points to +x and 90 to +y. Capped
  // case: the first update moves 1.0 and the speed goes 10 to 15, cut to 12; the second moves 1.2,
  // giving x 2.2. A max_speed of 0 means no cap, as the first case reaches 11, and the cap is
  // applied only along with acceleration.
  const Case cases[] = {
      // The move uses the speed from before the update's acceleration.
      {"right, accelerating", 0, 10, 1, 0, 1, 11, 1, 0},
      {"capped by max_speed", 0, 10, 5, 12, 2, 12, 2.2f, 0},
      {"above the cap without acceleration keeps its speed", 90, 20, 0, 5, 1, 20, 0, 2},
      {"no speed, no move", 45, 0, 0, 0, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Particle p;
    p.lifetime = 100000;
    p.angle = c.angle;
    p.speed = c.speed;
    p.acceleration = c.acceleration;
    p.max_speed = c.max_speed;
    for (int i = 0; i < c.updates; ++i) {
      ASSERT_EQ(p.Update(1.0f), 1) << c.what;
      ASSERT_GE(p.speed, 0.0f) << c.what;
    }
    EXPECT_FLOAT_EQ(p.speed, c.speed_after) << c.what;
    // A tolerance is needed because sine and cosine in floating point leave tiny remainders on the
    // axis that should not move.
    EXPECT_NEAR(p.x, c.x_after, 1e-3) << c.what;
    EXPECT_NEAR(p.y, c.y_after, 1e-3) << c.what;
  }

  // Braking: slows down, stops at speed 0 (never below) and then stays where it is. It moves
  // about the sum of its speeds, 3.5 down to 0 in steps of 0.003, over 10.
  Particle braking;
  braking.lifetime = 100000;
  braking.angle = 180;
  braking.speed = 3.5f;
  braking.acceleration = -0.003f;
  float last_speed = braking.speed;
  // Stopping takes about 3.5 / 0.003, or 1167 updates, so 1500 are enough. The speeds add up to
  // about 2043.4, a tenth of which is the 204.34 expected below, negative because angle 180 points
  // left.
  for (int i = 0; i < 1500; ++i) {
    braking.Update(1.0f);
    ASSERT_GE(braking.speed, 0.0f);
    ASSERT_LE(braking.speed, last_speed);
    last_speed = braking.speed;
  }
  EXPECT_EQ(braking.speed, 0.0f);
  EXPECT_NEAR(braking.x, -204.34f, 0.5f);
  const float stopped_at = braking.x;
  // The negative acceleration is still set, so this would show a particle that starts to creep
  // backwards.
  for (int i = 0; i < 100; ++i) braking.Update(1.0f);
  EXPECT_EQ(braking.x, stopped_at);
  EXPECT_EQ(braking.speed, 0.0f);

  // It moves during its delay too.
  Particle hidden;
  hidden.delay = 50;
  hidden.lifetime = 10;
  hidden.angle = 90;
  hidden.speed = 5;
  // Age 2 is well inside the delay of 50, yet y moves by 5 / 10 * 2 = 1.
  hidden.Update(2.0f);
  EXPECT_FLOAT_EQ(hidden.y, 1.0f);
}

TEST_F(ParticlesTest, CurvesOverTheLife) {
  struct Case {
    const char* what;
    int alpha_mode;
    float alpha_base, alpha_peak;
    int scale_mode;
    float scale_base, scale_peak;
    float age;  // delay 10, lifetime 100
    float alpha, scale;
  };
  // The curves run on t = (age - delay) / lifetime, so age 35 is t = 0.25. Mode 1 adds sin(180° *
  // t) of the way from base to peak: at 0.25 that is sin 45°, the square root of 0.5. Mode 2 falls
  // from peak to base by sin(90° * t), so at t = 0.5 a peak of 1 has dropped to 1 - 0.707. Mode 3
  // exists for scale only, and just its two ends are checked, with base 0.
  const Case cases[] = {
      {"mode 0 is the peak", 0, 0.2f, 0.7f, 0, 5, 2, 40, 0.7f, 2},
      {"mode 1 at the start", 1, 0.2f, 0.8f, 1, 1, 3, 10, 0.2f, 1},
      {"mode 1 at mid-life is the peak", 1, 0.2f, 0.8f, 1, 1, 3, 60, 0.8f, 3},
      {"mode 1 at a quarter", 1, 0, 1, 1, 0, 1, 35, std::sqrt(0.5f), std::sqrt(0.5f)},
      {"mode 2 starts at the peak", 2, 0, 1, 2, 0, 2, 10, 1, 2},
      {"mode 2 at mid-life", 2, 0, 1, 2, 0, 2, 60, 1 - std::sqrt(0.5f), 2 - 2 * std::sqrt(0.5f)},
      {"mode 2 ends at the base", 2, 0, 1, 2, 0, 2, 110, 0, 0},
      {"scale mode 3 grows from nothing", 0, 0, 1, 3, 0, 3, 10, 1, 0},
      {"scale mode 3 ends at the peak", 0, 0, 1, 3, 0, 3, 110, 1, 3},
      {"alpha mode 3 is not a curve: the peak", 3, 0.1f, 0.6f, 0, 0, 1, 35, 0.6f, 1},
  };
  for (const Case& c : cases) {
    Particle p;
    p.image = kSpark;
    p.delay = 10;
    p.lifetime = 100;
    // The age is set directly, as the list would already have removed a particle of age 110.
    p.age = c.age;
    p.alpha_mode = c.alpha_mode;
    p.alpha_base = c.alpha_base;
    p.alpha_peak = c.alpha_peak;
    p.scale_mode = c.scale_mode;
    p.scale_base = c.scale_base;
    p.scale_peak = c.scale_peak;
    const auto calls = DrawnBy(p);
    ASSERT_EQ(calls.size(), 1u) << c.what;
    EXPECT_NEAR(calls[0].state.alpha, c.alpha, 1e-5) << c.what;
    EXPECT_NEAR(calls[0].state.scale_x, c.scale, 1e-5) << c.what;
    EXPECT_EQ(calls[0].state.scale_y, calls[0].state.scale_x) << c.what;
  }
}

// The world's own particles, written with start and end values (start is the base, end the
// peak), at birth and at the end of their lives: what the player sees fade and grow.
TEST_F(ParticlesTest, StartAndEndValuesOfTheWorldsParticles) {
  struct Case {
    const char* what;
    int alpha_mode;
    float alpha_start, alpha_end;
    int scale_mode;
    float scale_start, scale_end;
    int delay, lifetime;
    float birth_alpha, birth_scale, end_alpha, end_scale;
  };
  const float ring = 100.0f / 112.0f;  // a bark range of 100
  // Start and end name the base and the peak, not moments in time. Mode 2 begins at the peak, so
  // the dust with start 0 and end 0.1 is born at alpha 0.1 and fades to 0. Mode 1 returns to its
  // base, which is why the dust's scale is 0.5 at both moments.
  const Case cases[] = {
      // Dust behind a runner: alpha 0.1 fading to nothing; scale 0.5 swelling to 1 and back.
      {"dust puff", 2, 0, 0.1f, 1, 0.5f, 1, 0, 50, 0.1f, 0.5f, 0, 0.5f},
      // The bark's third ring: alpha swells from 0 and back to 0; the ring grows to the range.
      {"bark ring", 1, 0, 0.1f, 3, 0, ring, 0, 50, 0, 0, 0, ring},
      // The first ring waits 25 ticks before it is born.
      {"delayed bark ring", 1, 0, 0.05f, 3, 0, ring, 25, 60, 0, 0, 0, ring},
      // The title's cursor trail: alpha 0.5 fading to 0, size 1 shrinking to 0.2.
      {"title trail", 2, 0, 0.5f, 2, 0.2f, 1, 0, 250, 0.5f, 1, 0, 0.2f},
  };
  for (const Case& c : cases) {
    Particle p;
    p.image = kSpark;
    p.alpha_mode = c.alpha_mode;
    p.alpha_base = c.alpha_start;
    p.alpha_peak = c.alpha_end;
    p.scale_mode = c.scale_mode;
    p.scale_base = c.scale_start;
    p.scale_peak = c.scale_end;
    p.delay = c.delay;
    p.lifetime = c.lifetime;
    const struct {
      const char* when;
      float age, alpha, scale;
    } moments[] = {{"at birth", static_cast<float>(c.delay), c.birth_alpha, c.birth_scale},
                   {"at the end", static_cast<float>(c.delay + c.lifetime), c.end_alpha,
                    c.end_scale}};
    for (const auto& m : moments) {
      // For the delayed ring the two ages are 25 and 25 + 60 = 85.
      p.age = m.age;
      const auto calls = DrawnBy(p);
      ASSERT_EQ(calls.size(), 1u) << c.what << " " << m.when;
      EXPECT_NEAR(calls[0].state.alpha, m.alpha, 1e-6) << c.what << " " << m.when;
      EXPECT_NEAR(calls[0].state.scale_x, m.scale, 1e-6) << c.what << " " << m.when;
    }
  }
}

TEST_F(ParticlesTest, DrawsWhiteAdditiveAtTheTruncatedPosition) {
  // A colour other than white is set beforehand, so the white found below must come from the
  // particle's own drawing.
  Gfx().SetColor(10, 20, 30);
  Particle p;
  p.image = kSpark;
  p.lifetime = 10;
  p.x = 10.9f;
  p.y = -2.7f;
  p.alpha_peak = 0.5f;
  p.scale_peak = 2.0f;
  const auto calls = DrawnBy(p);
  ASSERT_EQ(calls.size(), 1u);
  const auto& c = calls[0];
  EXPECT_EQ(c.kind, HeadlessVideo::DRAW_IMAGE);
  EXPECT_EQ(c.image, ImageList::GetImageContainer(kSpark)->image.get());
  EXPECT_EQ(c.x, 10.0f);
  // Rounding down would give -3 here, so the sign of the coordinate matters.
  EXPECT_EQ(c.y, -2.0f) << "Int truncates toward zero";
  EXPECT_EQ(c.state.blend, LIGHTBLEND);
  EXPECT_EQ(c.state.red + c.state.green + c.state.blue, 3 * 255);
  EXPECT_EQ(c.state.alpha, 0.5f);
  EXPECT_EQ(Gfx().State().scale_x, 2.0f) << "the state is left as set";
  // A position beyond the Int range (a level's goal far off sparkles there) is held at its end.
  p.x = 3.0e9f;
  p.y = -3.0e9f;
  const auto far = DrawnBy(p);
  ASSERT_EQ(far.size(), 1u);
  // A float cannot hold 2147483647; the literal becomes 2147483648, as does the clamped Int when
  // it is turned back into a float. Without the clamp, converting 3.0e9 to a 32-bit integer would
  // be undefined in C++.
  EXPECT_EQ(far[0].x, 2147483647.0f);
  EXPECT_EQ(far[0].y, -2147483648.0f);
}

TEST_F(ParticlesTest, TextIsCentredWithAFixedShadow) {
  ASSERT_EQ(FontList::AddFont(test_support::kFontPath, kFont, 20), 1);
  TextParticle t;
  t.font = kFont;
  t.text = "+100";
  t.lifetime = 100;
  t.x = 200;
  t.y = 100;
  t.alpha_peak = 0.75f;
  t.scale_peak = 2.0f;
  const auto calls = DrawnBy(t);
  ASSERT_EQ(calls.size(), 2u);
  // The font must be current before measuring. The measured size is then multiplied by the
  // particle's scale of 2, since the text is centred by the size at which it appears.
  FontList::SetFont(kFont);
  const float w = static_cast<float>(Gfx().TextWidth("+100")) * 2.0f;
  const float h = static_cast<float>(Gfx().TextHeight("+100")) * 2.0f;
  ASSERT_GT(w, 0.0f);
  // The shadow comes first so that the text lies on top of it. Its offset stays at 1 in both
  // directions although the text is drawn at scale 2.
  const auto& shadow = calls[0];
  const auto& text = calls[1];
  EXPECT_EQ(shadow.text, "+100");
  EXPECT_EQ(shadow.state.blend, ALPHABLEND);
  EXPECT_EQ(shadow.state.red + shadow.state.green + shadow.state.blue, 0);
  EXPECT_FLOAT_EQ(shadow.x, 200 - w / 2 + 1);
  EXPECT_FLOAT_EQ(shadow.y, 100 - h / 2 + 1);
  EXPECT_EQ(text.state.blend, LIGHTBLEND);
  EXPECT_EQ(text.state.red + text.state.green + text.state.blue, 3 * 255);
  EXPECT_FLOAT_EQ(text.x, 200 - w / 2);
  EXPECT_FLOAT_EQ(text.y, 100 - h / 2);
  for (const auto* c : {&shadow, &text}) {
    EXPECT_EQ(c->state.scale_x, 2.0f);
    EXPECT_EQ(c->state.alpha, 0.75f);
    EXPECT_EQ(c->state.font, FontList::GetFontContainer(kFont)->font.get());
  }

  // Without a registered font or without text nothing is drawn.
  t.font = 0;
  // No font is registered under id 0 here, and the text is still set, so the missing font alone
  // prevents the drawing.
  EXPECT_TRUE(DrawnBy(t).empty());
  t.font = kFont;
  t.text.clear();
  EXPECT_TRUE(DrawnBy(t).empty());
}

TEST_F(ParticlesTest, ListUpdatesInOrderRemovesTheDeadAndDrawsOldestFirst) {
  std::vector<ParticlePtr> ps;
  for (int i = 0; i < 4; ++i) {
    ps.push_back(Spark());
    ps.back()->x = static_cast<float>(i * 10);
    ps.back()->alpha_peak = ps.back()->scale_peak = 1.0f;
    ParticleList::AddParticle(ps.back());
  }
  // After the update by 2 the second particle has reached its end, and the third, with lifetime 3,
  // lives on and moves up to index 1.
  ps[1]->lifetime = 2;
  ps[2]->lifetime = 3;
  ParticleList::Update(2.0f);
  ASSERT_EQ(ParticleList::mParticles.Count(), 3u);
  EXPECT_EQ(ParticleList::mParticles.At(1), ps[2]);
  EXPECT_EQ(ps[3]->age, 2.0f) << "the particle after a removed one is still updated";
  video.ClearCalls();
  ParticleList::Draw();
  // Each x is ten times the particle's index, so 0, 20 and 30 identify the survivors and their
  // order, with 10 missing.
  ASSERT_EQ(video.Calls().size(), 3u);
  EXPECT_EQ(video.Calls()[0].x, 0.0f);
  EXPECT_EQ(video.Calls()[1].x, 20.0f);
  EXPECT_EQ(video.Calls()[2].x, 30.0f);
  ParticleList::Clear();
  EXPECT_EQ(ParticleList::mParticles.Count(), 0u);
}

}  // namespace
