#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fake_random.h"
#include "tests/world_fixture.h"

namespace {

// A member whose update does what the test says: it removes, adds or changes others in the
// middle of the update pass, as carriers, timed spawns and the dog do.
class Actor : public Character {
 public:
  std::function<void()> act;
  void Update(float) override {
    if (act) act();
  }
};

class SheepWatchersTest : public WorldTest {
 protected:
  // A sheep that has just rolled (so it only reacts in its next update) near (x, 400).
  std::shared_ptr<SheepCharacter> Calm(float x) {
    auto s = Sheep(x, 400);
    s->state = SheepCharacter::kIdling1;
    s->timer = 1000;
    return s;
  }
  std::shared_ptr<Actor> AddActor() {
    auto a = std::make_shared<Actor>();
    a->kind = kinds::kNone;
    a->x = a->y = 10;
    CharacterList->Add(a);
    return a;
  }
  static void Pass() {
    for (const CharacterPtr& c : *CharacterList) c->Update(1.0f);
  }
};

// Within one update pass each sheep reacts to the dogs, wolves and bandits in the list when its
// own turn comes: a wolf removed by a member before it is no longer avoided, one appended by a
// member before it is, and a bark begun by a member before it scatters it; the sheep earlier in
// the pass reacted to the list as it was then.
TEST_F(SheepWatchersTest, EachSheepSeesTheListAsItIsOnItsTurn) {
  struct Case {
    const char* what;
    std::function<void(std::shared_ptr<Actor>&, CharacterPtr& wolf, std::shared_ptr<DogCharacter>&)> setup;
    int want_first, want_second;  // states after the pass
  };
  const Case cases[] = {
      {"a wolf removed in the middle",
       [](auto& actor, CharacterPtr& wolf, auto&) {
         wolf = std::make_shared<Character>();
         wolf->kind = kinds::kWolf;
         wolf->x = 420;
         wolf->y = 400;
         CharacterList->Add(wolf);
         actor->act = [w = wolf.get()] { CharacterList->Remove(w); };
       },
       10, 1},
      {"a wolf appended in the middle",
       [](auto& actor, CharacterPtr&, auto&) {
         actor->act = [] {
           auto w = std::make_shared<Character>();
           w->kind = kinds::kWolf;
           w->x = 420;
           w->y = 400;
           CharacterList->Add(w);
         };
       },
       1, 10},
      {"a bark begun in the middle",
       [](auto& actor, CharacterPtr&, std::shared_ptr<DogCharacter>& dog) {
         dog->x = 420;  // near both: the first sidesteps it while it is quiet
         actor->act = [d = dog.get()] { d->bark_timer = 20; };
       },
       10, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterList->Clear();
    FakeRandom random;
    auto first = Calm(400);
    auto actor = AddActor();
    auto second = Calm(440);
    auto dog = Dog(700, 440);  // quiet, and out of reach of a sidestep
    dog->bark_range = 100;
    CharacterPtr wolf;
    c.setup(actor, wolf, dog);
    Pass();
    EXPECT_EQ(first->state, c.want_first);
    EXPECT_EQ(second->state, c.want_second);
  }
}

}  // namespace
