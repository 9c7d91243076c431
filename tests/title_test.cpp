// The title screen: the first start's name entry, the profile list, the quest list with its
// percentages and locks, the cheat codes, the leave countdown and the falling letters.
#include <algorithm>
#include <cmath>

#include "events/credits.h"
#include "events/quest.h"
#include "framework/xml.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/title_fixture.h"

namespace title_test {
namespace {

// The tokens the stored profile of that player holds ("" when it has none or cannot be read).
std::string StoredTokens(const std::string& player) {
  const xmlNodePtr root = xmlNode::Load(DataDir + "/Profiles/" + player + ".usr");
  const xmlAttributePtr tokens = root ? root->Attribute("tokens") : nullptr;
  return tokens ? tokens->value : "";
}

TEST_F(TitleTest, FirstStartTakesANameAndWritesTheProfileBeforeTheMenu) {
  Start();
  EXPECT_EQ(Title::title_state, Title::kNameEntry);
  EXPECT_TRUE(GUI::mControls.Empty());
  EXPECT_EQ(Title::quest_list, nullptr);  // no profile yet: the quest list is not read

  Type("\r");  // an empty name is not taken
  EXPECT_EQ(Title::title_state, Title::kNameEntry);

  Type("Anna\r");
  EXPECT_EQ(Title::title_state, Title::kMainMenu);
  EXPECT_EQ(Profile::name, "Anna");
  EXPECT_EQ(NoProfile, 0);
  EXPECT_NE(ProfileFile("Anna"), "");
  ASSERT_EQ(Quests().size(), 3u);
  const std::vector<ControlPtr> menu = Controls();
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0], Title::Control_Play);
  EXPECT_EQ(menu[1], Title::Control_Options);
  EXPECT_EQ(menu[2], Title::Control_Quit);
  EXPECT_EQ(menu[3], Title::Control_Change);
  EXPECT_EQ(Title::Control_Play->x + Title::Control_Play->width / 2, 280);
  EXPECT_EQ(Title::Control_Play->y + Title::Control_Play->height / 2, 320);
  EXPECT_EQ(Title::Control_Change->x, 622);
  EXPECT_EQ(Title::Control_Change->y, 488);
  EXPECT_TRUE(exits_.empty());
}

TEST_F(TitleTest, TheNameEntryTakesOnlyWhatAFileNameCanHold) {
  struct Case {
    const char* what;
    std::string typed;
    std::string name;
  } cases[] = {
      {"49 characters keep 48", std::string(49, 'a'), std::string(48, 'a')},
      {"Backspace", "ab\bc\b\b\b", ""},
      {"slash and backslash", "a/b\\c", "abc"},
      {"double quote", "a\"b", "ab"},
      {"control codes and 127", std::string("a\x01\x1b\x7f" "b"), "ab"},
      {"Latin-1 and blanks count", "J\xE9r\xF4me  ", "J\xE9r\xF4me  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTitle();
    Start();
    Type(c.typed);
    EXPECT_EQ(Title::profile_string, c.name);
  }
  // A code beyond Latin-1 cannot be part of a name either.
  Title::profile_string = "a";
  Title::EnterName(300);
  EXPECT_EQ(Title::profile_string, "a");
}

TEST_F(TitleTest, ANewNameMatchingAStoredPlayerIsRefused) {
  StorePlayer("Bob", 4, 10);
  const std::string bob = ProfileFile("Bob");
  profile_test::ResetPlayerState();
  Start();
  Type("Bob\r");
  EXPECT_EQ(Title::title_state, Title::kNameEntry);  // Return does nothing, as for an empty name
  EXPECT_EQ(ProfileFile("Bob"), bob);
  Type("by\r");
  EXPECT_EQ(Title::title_state, Title::kMainMenu);
  EXPECT_EQ(Profile::name, "Bobby");
}

TEST_F(TitleTest, SwitchingAndMakingProfilesSaveTheLeavingPlayerFirst) {
  StorePlayer("Bob", 1, 3);
  StorePlayer("Anna", 7, 10);
  profile_test::WriteBytes(DataDir + "/Profiles/Shout.USR", "");  // not a profile file
  Start("Anna");
  ASSERT_EQ(Quests()[0]->percent, 70);
  Profile::tokens = 12;  // won in this run, not saved yet

  Click(*Title::Control_Change);
  ASSERT_EQ(Title::title_state, Title::kProfileList);
  ASSERT_EQ(Title::profile_list->size(), 2u);
  // The rows, then "New" and "Back".
  std::vector<ControlPtr> list = Controls();
  ASSERT_EQ(list.size(), 4u);
  const auto bob_row = std::find(Title::profile_list->begin(), Title::profile_list->end(), "Bob") -
                       Title::profile_list->begin();
  EXPECT_EQ(list[static_cast<std::size_t>(bob_row)]->y, 196 + 28 * static_cast<int>(bob_row));
  Click(*list[static_cast<std::size_t>(bob_row)]);

  EXPECT_EQ(Title::title_state, Title::kMainMenu);
  EXPECT_EQ(Profile::name, "Bob");
  EXPECT_EQ(Quests()[0]->percent, 33);  // the quest list follows the new player
  EXPECT_EQ(StoredTokens("Anna"), "12") << ProfileFile("Anna");

  // A new player: Bob's run is saved before the new profile replaces him.
  Profile::tokens = 5;
  Click(*Title::Control_Change);
  Click(*Controls()[2]);  // "New"
  ASSERT_EQ(Title::title_state, Title::kNameEntry);
  Type("Cleo\r");
  EXPECT_EQ(Profile::name, "Cleo");
  EXPECT_EQ(Profile::tokens, 0);
  EXPECT_EQ(StoredTokens("Bob"), "5") << ProfileFile("Bob");
  EXPECT_EQ(Quests()[0]->percent, 0);
}

TEST_F(TitleTest, ASpacePressedBeforeANewPlayerIsMadeClicksNothingForHim) {
  // The leaving player acts with Return; the new one acts with Space, the default. A Space
  // pressed while Return was the action key must not count as the new player's action, with
  // the pointer over the menu button that comes back with him.
  struct Case {
    const char* what;
    bool tap_on_menu;  // else typed inside the name
    int pointer_x, pointer_y;
  } cases[] = {
      {"tapped on the menu, pointer on Quit", true, 320, 480},
      {"typed inside the name, pointer on Options", false, 300, 400},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTitle();
    Profile::NewProfile("Anna");
    ActionKeyOK = 13;
    ASSERT_EQ(Profile::Save(), 1);
    Start("Anna");
    ASSERT_EQ(ActionKeyOK, 13);
    driver_.Frames(60);
    if (c.tap_on_menu) {
      platform_.input.Tap(platform_.clock.Millisecs() + 10, 32);
      driver_.Frames(4);
    }
    Click(*Title::Control_Change);
    Click(*Controls()[Title::profile_list->size()]);  // "New"
    ASSERT_EQ(Title::title_state, Title::kNameEntry);
    platform_.input.Mouse(platform_.clock.Millisecs() + 10, c.pointer_x, c.pointer_y);
    driver_.Frames(2);
    const std::string name = "New" + std::to_string(n++);
    if (c.tap_on_menu) {
      Type(name + "\r");
    } else {
      Type(name);
      platform_.input.Tap(platform_.clock.Millisecs() + 10, 32, 5);
      Type(" ");
      Type("\r");
    }
    driver_.Frames(10);
    EXPECT_EQ(Profile::name, c.tap_on_menu ? name : name + " ");
    EXPECT_EQ(ActionKeyOK, kDefaultKeyOK);
    EXPECT_EQ(Title::title_state, Title::kMainMenu);
    EXPECT_EQ(Options::Active(), 0);
    EXPECT_EQ(Running, 1);
  }
  EXPECT_TRUE(exits_.empty());
}

TEST_F(TitleTest, TheProfileListOffersNewUntilSixPlayersAreStored) {
  for (int n : {5, 6, 8}) {
    SCOPED_TRACE(n);
    std::filesystem::remove_all(DataDir + "/Profiles");
    for (int i = 0; i < n; ++i) StorePlayer("P" + std::to_string(i));
    ResetTitle();
    Start("P0");
    Title::CallbackChange();
    const std::vector<ControlPtr> list = Controls();
    ASSERT_EQ(list.size(), static_cast<std::size_t>(n) + 2);
    EXPECT_EQ(list[static_cast<std::size_t>(n)]->active, n < 6 ? 1 : 0);  // "New"
    EXPECT_EQ(list[static_cast<std::size_t>(n) - 1]->y, 196 + 28 * (n - 1));
  }
  // Escape in the list quits; it does not go back to the menu.
  Escape();
  EXPECT_EQ(Title::title_state, Title::kQuitting);
}

TEST_F(TitleTest, TheQuestListLaysOutItsButtonsWithTheirShareAndLock) {
  StorePlayer("Anna", 7, 10);
  Start("Anna");
  Click(*Title::Control_Play);
  ASSERT_EQ(Title::title_state, Title::kQuestList);
  const std::vector<TitleQuestPtr> quests = Quests();
  ASSERT_EQ(quests.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ClickButton& b = *quests[static_cast<std::size_t>(i)]->button;
    EXPECT_EQ(b.x + b.width / 2, 324 + 20 * i);
    EXPECT_EQ(b.y + b.height / 2, 220 + 76 * i);
    EXPECT_EQ(b.image, i == 0 ? 2017 : Title::kLockedQuestImage);
    EXPECT_EQ(b.solid, 1);
  }
  EXPECT_EQ(Title::Control_Back->x + Title::Control_Back->width / 2, 404);
  EXPECT_EQ(Title::Control_Back->y + Title::Control_Back->height / 2, 524);
  EXPECT_TRUE(GUI::mControls.Contains(Title::Control_Change.get()));  // the list keeps it

  // The bars: 70 %, and for the others 0; a started bar is never thinner than 16 pixels.
  quests[1]->percent = 3;
  quests[2]->percent = 100;
  driver_.Frames(45);
  std::vector<int> widths;
  for (const auto& c : platform_.video.Calls())
    if (c.kind == HeadlessVideo::DRAW_IMAGE && c.state.scale_x == 1.0f && c.state.viewport_w != 800 &&
        c.w == 32.0f)
      widths.push_back(c.state.viewport_w);
  EXPECT_EQ(widths, (std::vector<int>{77, 77, 77, 77, 16, 16, 16, 16, 110, 110, 110, 110}));
  EXPECT_NE(overlay_test::FindText(platform_.video, "70% complete"), nullptr);

  // Hovering a locked quest shows its note; clicking it only bounces.
  Click(*quests[1]->button);
  driver_.Frames(20);
  EXPECT_NE(overlay_test::FindText(platform_.video, "Quest is locked"), nullptr);
  EXPECT_EQ(Title::title_counter, 0.0f);
  EXPECT_EQ(quests[1]->button->active, 1);
}

TEST_F(TitleTest, TheQuestListFileIsReadWithItsRules) {
  struct Case {
    const char* what;
    const char* bytes;  // null: no file
    int result;
    std::size_t records;
  } cases[] = {
      {"missing", nullptr, 0, 0},
      {"does not parse", "<quests><quest id=\"1\"></quests>", 0, 0},
      {"a root without children", "<quests/>", 1, 0},
      {"the second of three lacks info",
       "<q><a id=\"1\" name=\"A\" filename=\"a\" image=\"1\" info=\"i\"/><b id=\"2\" name=\"B\" filename=\"b\" "
       "image=\"2\"/><c id=\"3\" name=\"C\" filename=\"c\" image=\"3\" info=\"i\"/></q>",
       0, 1},
      {"any element name, other attributes ignored",
       "<q><x id=\"4\" name=\"A\" filename=\"a\" image=\"$10\" info=\"i\" colour=\"red\"/></q>", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Title::quest_list = nullptr;
    std::filesystem::remove(root_ + "/Data/quests.xml");
    if (c.bytes) profile_test::WriteBytes(root_ + "/Data/quests.xml", c.bytes);
    EXPECT_EQ(Title::LoadQuests("Data/quests.xml"), c.result);
    EXPECT_EQ(Quests().size(), c.records);
  }
  EXPECT_EQ(Quests()[0]->image, 16);

  // Completion in single precision from the profile's record; a secret that reads 0 locks nothing.
  profile_test::WriteBytes(root_ + "/Data/quests.xml",
                           "<q><a id=\"1\" name=\"A\" filename=\"a\" image=\"1\" info=\"i\" secret=\"0\"/>"
                           "<b id=\"2\" name=\"B\" filename=\"b\" image=\"1\" info=\"i\"/></q>");
  Profile::NewProfile("P");
  Profile::SetCurrentQuest(1);
  Profile::SetQuestTotalTokens(3);
  Profile::AddQuestTokens(1);
  Profile::SetCurrentQuest(2);  // a record without a total
  ASSERT_EQ(Title::LoadQuests("Data/quests.xml"), 1);
  EXPECT_EQ(Quests()[0]->percent, 33);
  EXPECT_EQ(Quests()[0]->available, 1);
  EXPECT_EQ(Quests()[1]->percent, 0);
  EXPECT_EQ(Quests()[1]->available, 1);
}

TEST_F(TitleTest, AnInvalidQuestListSavesThePlayerAndTheOptionsThenEnds) {
  StorePlayer("Anna");
  Profile::tokens = 9;  // this run's progress
  std::filesystem::remove(root_ + "/Data/quests.xml");
  EXPECT_EQ(Title::Create(), nullptr);
  EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
  EXPECT_EQ(system_.messages, std::vector<std::string>{"Error: 'Data/quests.xml' invalid!"});
  EXPECT_NE(profile_test::ReadBytes(LogFile).find("# File 'Data/quests.xml' not valid!\r\n"), std::string::npos);
  EXPECT_EQ(StoredTokens("Anna"), "9") << ProfileFile("Anna");
  EXPECT_NE(profile_test::ReadBytes(DataDir + "/Fleecewold.ini").find("<profile name=\"Anna\"/>"), std::string::npos);
  EXPECT_EQ(CurrentEvent, nullptr);  // nothing goes on without the quest list
}

TEST_F(TitleTest, AQuestListThatTurnsInvalidOnAPlayerChangeEndsAfterSavingTheLeavingPlayer) {
  // Anna won 12 tokens in this run; the quest list is gone when the title reads it again for
  // the next player, which ends the game, but only after her progress is in her file.
  struct Case {
    const char* what;
    bool new_player;  // else Bob is chosen from the list
  } cases[] = {{"another player chosen", false}, {"a new player made", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(DataDir + "/Profiles");
    profile_test::WriteBytes(root_ + "/Data/quests.xml", kQuests);
    ResetTitle();
    exits_.clear();
    Running = 1;
    StorePlayer("Bob", 1, 3);
    StorePlayer("Anna");
    const std::string bob = ProfileFile("Bob");
    Start("Anna");
    driver_.Frames(60);
    Profile::tokens = 12;
    Click(*Title::Control_Change);
    ASSERT_EQ(Title::profile_list->size(), 2u);
    std::filesystem::remove(root_ + "/Data/quests.xml");
    if (c.new_player) {
      Click(*Controls()[2]);  // "New"
      Type("Cleo\r");
      EXPECT_EQ(StoredTokens("Cleo"), "0");
    } else {
      Click(*Controls()[1]);  // Bob's row: the names in byte order
    }
    EXPECT_EQ(exits_, std::vector<int>{kFatalExitStatus});
    EXPECT_EQ(StoredTokens("Anna"), "12") << ProfileFile("Anna");
    EXPECT_EQ(ProfileFile("Bob"), bob);
  }
}

TEST_F(TitleTest, TheCheatMatcherFollowsOneCodeAtATime) {
  struct Case {
    const char* typed;
    std::vector<int> completed;
  } cases[] = {
      {"lastfog", {1}},
      {"llastfog", {1}},  // the second "l" fails as the code's second letter and starts it again
      {"lastxlastfog", {1}},
      {"plain mufflerplain muffler", {5, 5}},
      {"LASTFOG", {}},
      {"frog jumps stack six bales moldy trapezium", {3, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LastCheat = -1;
    LastPos = 0;
    std::vector<int> completed;
    for (const char* p = c.typed; *p; ++p) {
      EXPECT_EQ(CheckCheats(0), 0);  // a pause breaks nothing
      if (const int k = CheckCheats(static_cast<unsigned char>(*p))) completed.push_back(k);
    }
    EXPECT_EQ(completed, c.completed);
  }
}

TEST_F(TitleTest, CheatCodesChangeTheProfileAndConfirmWithTheChime) {
  StorePlayer("Anna");
  Start("Anna");
  PlayedSounds();
  Type("plain mufflerplain muffler");
  EXPECT_EQ(Profile::tokens, 100);
  EXPECT_EQ(Profile::total_tokens, 100);
  Type("frog jumps");
  Type("stack six bales");
  EXPECT_EQ(Profile::dog_speed, 9);
  EXPECT_EQ(Profile::dog_range, 9);
  ASSERT_EQ(Quests()[1]->available, 0);
  Type("moldy trapezium");
  EXPECT_EQ(Quests()[1]->available, 1);
  EXPECT_EQ(Quests()[2]->available, 0);  // secret 40 does not exist
  EXPECT_EQ(Profile::CheckSecret(32), 1);
  const std::vector<int> played = PlayedSounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), Title::kConfirmSound), 5);
}

TEST_F(TitleTest, TheSecretsCodeOpensOnlyTheQuestsASecretLocked) {
  profile_test::WriteBytes(
      root_ + "/Data/quests.xml",
      "<quests>"
      "<quest id=\"1\" name=\"Wood\" filename=\"Data/Q1.xml\" image=\"2001\" info=\"i\" secret=\"3\"/>"
      "<quest id=\"2\" name=\"Empty\" filename=\"\" image=\"2001\" info=\"i\" secret=\"3\"/>"
      "<quest id=\"3\" name=\"Out\" filename=\"../outside.xml\" image=\"2001\" info=\"i\"/>"
      "<quest id=\"4\" name=\"Root\" filename=\"/etc/q.xml\" image=\"2001\" info=\"i\" secret=\"2\"/>"
      "</quests>");
  StorePlayer("Anna");
  Start("Anna");
  Type("moldy trapezium");
  std::vector<int> available;
  for (const TitleQuestPtr& q : Quests()) available.push_back(q->available);
  EXPECT_EQ(available, (std::vector<int>{1, 0, 0, 0}));
  // Their buttons stay the locked quest's: a click on one leaves nowhere.
  driver_.Frames(60);
  Click(*Title::Control_Play);
  for (std::size_t i = 1; i < 4; ++i) {
    Click(*Quests()[i]->button);
    EXPECT_EQ(Title::title_counter, 0.0f) << i;
  }
  EXPECT_EQ(Title::title_state, Title::kQuestList);
}

TEST_F(TitleTest, CheatCodeOneEndsItsFrameAndLeavesForTheCredits) {
  Start();
  driver_.Frames(3);
  Type("lastfo");
  EXPECT_EQ(Title::profile_string, "lastfo");
  const float before = title_->letters->First()->y;
  platform_.input.Type(platform_.clock.Millisecs() + 10, "g");
  driver_.Frame();
  EXPECT_EQ(Title::title_state, Title::kQuitting);
  EXPECT_EQ(title_->show_credits, 1);
  EXPECT_EQ(Title::title_counter, 60.0f);              // not counted down in that frame
  EXPECT_EQ(title_->letters->First()->y, before);      // nor did the letters move
  EXPECT_EQ(Title::profile_string, "lastfo");          // its last letter is no part of the name
  // The last letter of the other codes goes into the name.
  ResetTitle();
  Start();
  Type("frog jumps");
  EXPECT_EQ(Title::profile_string, "frog jumps");
  // The leave ends in the credits, not in the end of the program.
  ResetTitle();
  auto old = Start();
  Type("lastfog");
  driver_.Frames(60);
  EXPECT_EQ(Running, 1);
  EXPECT_NE(CurrentEvent, old);
  EXPECT_NE(std::dynamic_pointer_cast<Credits>(CurrentEvent), nullptr);
}

TEST_F(TitleTest, TheQuitCountdownEndsTheProgramAndTakesOnlyEscape) {
  StorePlayer("Anna");
  Start("Anna");
  driver_.Frames(60);
  Click(*Title::Control_Quit);
  ASSERT_EQ(Title::title_state, Title::kQuitting);
  driver_.Frames(30);
  // Play during the countdown does nothing: the quest map is never reached without a quest.
  Click(*Title::Control_Play);
  EXPECT_EQ(Title::title_state, Title::kQuitting);
  Escape();  // quitting again restarts the countdown (and the frame after counts one tick)
  EXPECT_EQ(Title::title_counter, 58.0f);
  driver_.Frames(57);
  EXPECT_EQ(Running, 1);
  EXPECT_EQ(AudioList::IsPlaying(Title::kTitleMusic), 1);  // faded out, but still on
  driver_.Frame();
  EXPECT_EQ(Running, 0);
  EXPECT_EQ(AudioList::IsPlaying(Title::kTitleMusic), 0);
}

TEST_F(TitleTest, DuringTheLeaveCountdownOnlyTheCreditsCodeActs) {
  // The other codes are typed but change nothing and play no chime, whether the title leaves
  // for the end of the program or for a quest.
  struct Case {
    const char* code;
    bool to_quest;
  } cases[] = {
      {"plain muffler", false}, {"frog jumps", false}, {"stack six bales", false},
      {"moldy trapezium", false}, {"plain muffler", true}, {"moldy trapezium", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.to_quest ? ", leaving for a quest" : ", quitting"));
    ResetTitle();
    profile_test::ResetPlayerState();
    StorePlayer("Anna");
    Start("Anna");
    driver_.Frames(60);
    if (c.to_quest) {
      Click(*Title::Control_Play);
      Click(*Quests()[0]->button);
    } else {
      Click(*Title::Control_Quit);
    }
    ASSERT_EQ(Title::title_state, c.to_quest ? Title::kQuestList : Title::kQuitting);
    PlayedSounds();
    const std::string before = ProfileFile("Anna");
    const int dog_speed = Profile::dog_speed, dog_range = Profile::dog_range;
    Type(c.code);
    ASSERT_GT(Title::title_counter, 0.0f);  // still counting down
    EXPECT_EQ(Profile::tokens, 0);
    EXPECT_EQ(Profile::total_tokens, 0);
    EXPECT_EQ(Profile::dog_speed, dog_speed);
    EXPECT_EQ(Profile::dog_range, dog_range);
    EXPECT_EQ(Profile::CheckSecret(3), 0);
    EXPECT_EQ(Profile::CheckSecret(32), 0);
    EXPECT_EQ(Profile::credits, 0);
    const std::vector<int> played = PlayedSounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), Title::kConfirmSound), 0);
    EXPECT_EQ(ProfileFile("Anna"), before);
  }
}

TEST_F(TitleTest, AChosenQuestLeavesForTheQuestMapAndASecondChoiceReplacesIt) {
  StorePlayer("Anna");
  profile_test::WriteBytes(root_ + "/Data/quests.xml",
                           "<q><a id=\"1\" name=\"Green\" filename=\"Data/Q1.xml\" image=\"2001\" info=\"i\"/>"
                           "<b id=\"5\" name=\"Wood\" filename=\"Data/Q2.xml\" image=\"2001\" info=\"i\"/></q>");
  profile_test::WriteBytes(root_ + "/Data/Q2.xml", "<quest/>");
  Start("Anna");
  Click(*Title::Control_Play);
  Click(*Quests()[0]->button);
  EXPECT_EQ(CurrentQuest, "Data/Q1.xml");
  EXPECT_EQ(Title::title_state, Title::kQuestList);
  driver_.Frames(20);
  Escape();  // ignored: the screen is already on its way
  Click(*Title::Control_Back);  // so is the "Menu" button
  EXPECT_EQ(Title::title_state, Title::kQuestList);
  Click(*Quests()[1]->button);
  EXPECT_EQ(CurrentQuest, "Data/Q2.xml");
  EXPECT_EQ(CurrentQuestName, "Wood");
  EXPECT_EQ(CurrentQuestMap, 2001);
  EXPECT_EQ(Profile::current_quest, 5);
  EXPECT_NE(Profile::GetQuest(5), nullptr);
  driver_.Frames(57);  // 60 ticks from the click, two of them in the click's own frames
  EXPECT_EQ(CurrentEvent, title_);
  driver_.Frame();
  EXPECT_NE(std::dynamic_pointer_cast<Quest>(CurrentEvent), nullptr);
  // Escape on the map leads back to a new title after its own fade.
  Escape();
  driver_.Frames(60);
  EXPECT_NE(std::dynamic_pointer_cast<Title>(CurrentEvent), nullptr);
  EXPECT_NE(CurrentEvent, title_);
  EXPECT_EQ(Title::title_state, Title::kMainMenu);
}

TEST_F(TitleTest, EscapeClosesTheOptionsDialogAndTheMenuWaitsForAMessage) {
  StorePlayer("Anna");
  Start("Anna");
  Click(*Title::Control_Options);
  ASSERT_EQ(Options::Active(), 1);
  Escape();
  EXPECT_EQ(Options::Active(), 0);
  EXPECT_EQ(Title::title_state, Title::kMainMenu);
  driver_.Frames(30);
  EXPECT_EQ(Controls().size(), 4u);

  // Escape pressed to cancel a key capture cancels only the capture: the dialog stays open.
  Click(*Title::Control_Options);
  driver_.Frames(30);
  const int64_t now = platform_.clock.Millisecs();
  platform_.input.Key(now + 55, 27, true);  // the key the capture waits for, after the click
  platform_.input.Key(now + 75, 27, false);
  Click(*Options::Control_Left);
  driver_.Frames(2);
  EXPECT_EQ(Options::Control_Waiting, 0);
  EXPECT_EQ(Options::Active(), 1);
  EXPECT_EQ(ActionKeyLeft, kDefaultKeyLeft);
  Escape();  // a second Escape closes it
  EXPECT_EQ(Options::Active(), 0);
  driver_.Frames(30);

  // With a message open the menu is put off; the message's own continuation runs first.
  static int continued = 0;
  continued = 0;
  MessageList::SetMessage(1, [] { ++continued; });
  driver_.Frame();
  const std::vector<ControlPtr> open = Controls();  // the menu and the message's "OK"
  Title::InitGUI();
  EXPECT_EQ(Controls(), open);
  EXPECT_EQ(MessageList::Callback, &Title::InitGUI);
  Click(*MessageList::Control_OK);
  driver_.Frames(30);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(Controls().size(), 4u);
}

// The updates (counted from 1) in which a copy of the letter hits the floor, until it rests.
std::vector<int> Impacts(Letter letter) {
  std::vector<int> impacts;
  for (int update = 1; letter.active; ++update) {
    const float before = letter.bounce;
    letter.Update(1.0f);
    if (letter.bounce != before) impacts.push_back(update);
  }
  return impacts;
}

TEST_F(TitleTest, TheLettersFallBounceLowerEachTimeAndComeToRestOnTheFloor) {
  std::vector<Letter> letters;
  Start();
  for (const auto& l : *title_->letters) letters.push_back(*l);
  ASSERT_EQ(letters.size(), 10u);
  // The first letter: nine impacts, the first two on these updates, then it rests on the floor.
  const std::vector<int> first_impacts = Impacts(letters[0]);
  ASSERT_EQ(first_impacts.size(), 9u);
  EXPECT_EQ(first_impacts[0], 46);
  EXPECT_EQ(first_impacts[1], 114);
  Letter first = letters[0];
  while (first.active) first.Update(1.0f);
  EXPECT_EQ(first.y, 112.0f);
  // Its speed at the first touch (46 updates of 0.2) and just after (three quarters, upward).
  Letter again = letters[0];
  for (int i = 0; i < 45; ++i) again.Update(1.0f);
  EXPECT_NEAR(again.speed_y + 0.2f, 9.2f, 1e-4f);
  again.Update(1.0f);
  EXPECT_NEAR(again.speed_y, -6.9f, 1e-4f);
  // The tenth letter rests on its 287th update.
  EXPECT_EQ(Impacts(letters[9]).size(), 9u);
  Letter last = letters[9];
  int updates = 0;
  while (last.active) {
    last.Update(1.0f);
    ++updates;
  }
  EXPECT_EQ(updates, 287);
  // Only the first and the fifth letter thud: a thud in each frame one of them hits the floor.
  std::vector<int> expected = Impacts(letters[0]);
  for (int update : Impacts(letters[4])) expected.push_back(update);
  std::sort(expected.begin(), expected.end());
  PlayedSounds();
  std::vector<int> thuds;
  for (int frame = 1; frame <= 300; ++frame) {
    driver_.Frame();
    for (int id : PlayedSounds()) {
      EXPECT_EQ(id, Title::kLetterThud) << "frame " << frame;
      thuds.push_back(frame);
    }
  }
  EXPECT_EQ(thuds, expected);
}

TEST_F(TitleTest, TheCursorTrailMakesOneParticleEveryTwoTicks) {
  Start();
  std::vector<std::size_t> counts;
  for (int i = 0; i < 5; ++i) {
    title_->Update(1.0f);
    counts.push_back(ParticleList::mParticles.Count());
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{0, 0, 1, 1, 2}));
  ParticleList::Clear();
  title_->trail_timer = 0.0f;
  title_->Update(7.0f);
  EXPECT_EQ(ParticleList::mParticles.Count(), 3u);
  EXPECT_EQ(title_->trail_timer, 1.0f);
  const Particle& p = *ParticleList::mParticles.First();
  EXPECT_EQ(p.image, Title::kTrailImage);
  EXPECT_GE(p.angle, 83.0f);
  EXPECT_LE(p.angle, 98.0f);
  EXPECT_FLOAT_EQ(p.CurrentAlpha(), 0.5f);  // the falling curve starts at its peak
}

TEST_F(TitleTest, NoSecretBelowOneOrAboveThirtyTwoIsEverOpen) {
  Profile::secret_status.fill(1);
  for (int n : {-5, 0, 33}) EXPECT_EQ(Profile::CheckSecret(n), 0) << n;
  EXPECT_EQ(Profile::CheckSecret(1), 1);
}

}  // namespace
}  // namespace title_test
