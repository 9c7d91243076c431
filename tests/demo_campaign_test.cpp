// The demo campaign as the data set ships it (DEMO_DATA_DIR): every quest of the list has a quest
// file that reads, a map picture of the screen's size and music that loops; every shipped level
// is on a map, inside the game's folder; the level buttons stay clear of the quest map's fixed
// windows; and playing can open every quest and every level, up to "Raradizeza" at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "events/quest_file.h"
#include "events/quest_list.h"
#include "framework/fileloader.h"
#include "framework/imagelist.h"
#include "framework/xml.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/graphics_support.h"

namespace {

const std::string kDir = DEMO_DATA_DIR;

// What a level file gives when it is won or searched: its name, the secret it grants, its end
// message and the secrets its trees' prizes open.
struct LevelFacts {
  std::string name;
  std::vector<int> secrets;  // granted by winning it or by what can be found in it
  int end_message = 0;
};

int IntAttribute(const xmlNodePtr& node, const char* name) {
  return node->HasAttribute(name) ? ParseInt(node->Attribute(name)->value) : 0;
}

// A power-up from 64 to 95 opens secret id - 63.
int SecretOf(int powerup) { return powerup >= 64 && powerup <= 95 ? powerup - 63 : 0; }

class DemoCampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::TestPlatform::Fresh();
    ImageList::mImages.Clear();
    FileLoader::FileList.Clear();
    ASSERT_EQ(FileLoader::LoadXML(kDir + "/files.xml"), 1);
    for (const auto& e : FileLoader::FileList) {
      if (e->kind == FILEENTRY_AUDIO) audio_loops[e->id] = e->loop;
      if (e->kind == FILEENTRY_IMAGE && e->number == 0) images[e->id] = e->path;
    }
    const xmlNodePtr messages = xmlNode::Load(kDir + "/Data/messages.xml");
    ASSERT_NE(messages, nullptr);
    for (int i = 0; i < messages->ChildCount(); ++i)
      powerups[IntAttribute(messages->GetChild(i), "id")] = IntAttribute(messages->GetChild(i), "powerup");
    const xmlNodePtr list = xmlNode::Load(kDir + "/Data/quests.xml");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(ReadQuestList(*list, quests), 1);
    for (const QuestListEntry& q : quests) {
      const xmlNodePtr root = xmlNode::Load(kDir + "/" + q.filename);
      ASSERT_NE(root, nullptr) << q.filename;
      QuestFileData data;
      ASSERT_EQ(ReadQuestFile(*root, data), 1) << q.filename;
      files.push_back(data);
    }
  }
  void TearDown() override {
    ImageList::mImages.Clear();
    FileLoader::FileList.Clear();
  }

  LevelFacts Facts(const std::string& level_file) {
    LevelFacts facts;
    const xmlNodePtr root = xmlNode::Load(kDir + "/" + level_file);
    EXPECT_NE(root, nullptr) << level_file;
    if (!root) return facts;
    facts.name = root->HasAttribute("name") ? root->Attribute("name")->value : "";
    if (int s = IntAttribute(root, "end_secret")) facts.secrets.push_back(s);
    facts.end_message = IntAttribute(root, "end_message");
    if (int s = SecretOf(powerups[facts.end_message])) facts.secrets.push_back(s);
    for (int i = 0; i < root->ChildCount(); ++i) {
      const xmlNodePtr c = root->GetChild(i);
      if (int s = SecretOf(IntAttribute(c, "powerup"))) facts.secrets.push_back(s);
      if (int s = SecretOf(powerups[IntAttribute(c, "message")])) facts.secrets.push_back(s);
    }
    return facts;
  }

  std::map<int, int> audio_loops;
  std::map<int, std::string> images;
  std::map<int, int> powerups;  // by message id
  std::vector<QuestListEntry> quests;
  std::vector<QuestFileData> files;
};

TEST_F(DemoCampaignTest, EveryQuestHasItsMapMusicAndLevelsAndEveryLevelIsOnAMap) {
  std::set<std::string> on_maps;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    SCOPED_TRACE(quests[i].name);
    ASSERT_TRUE(images.count(quests[i].image));
    ASSERT_EQ(ImageList::AddImage(kDir + "/" + images[quests[i].image], quests[i].image), 1);
    const ImageContainerPtr map = ImageList::GetImageContainer(quests[i].image);
    EXPECT_EQ(map->image->width, 800);
    EXPECT_EQ(map->image->height, 600);
    const QuestFileData& q = files[i];
    ASSERT_TRUE(q.has_level_music && q.has_quest_music);
    EXPECT_EQ(audio_loops.count(q.level_music) ? audio_loops[q.level_music] : -1, 1);
    EXPECT_EQ(audio_loops.count(q.quest_music) ? audio_loops[q.quest_music] : -1, 1);
    EXPECT_TRUE(!q.has_message || powerups.count(q.message)) << q.message;
    EXPECT_TRUE(!q.has_secret_stage || powerups.count(q.secret_id)) << q.secret_id;
    EXPECT_FALSE(q.levels.empty());
    std::set<int> ids;
    int last_id = 0;
    for (const QuestFileLevel& l : q.levels) {
      EXPECT_TRUE(ids.insert(l.id).second) << l.id;
      EXPECT_GT(l.id, last_id) << "ascending ids: the next level after a purchase goes by id";
      last_id = l.id;
      EXPECT_TRUE(IsSafeRelativePath(l.filename)) << l.filename;
      EXPECT_TRUE(std::filesystem::exists(kDir + "/" + l.filename)) << l.filename;
      on_maps.insert(l.filename);
      // The button (48 x 48) clear of the fixed windows: the dog's statistics, the quest name,
      // the token windows and "Menu" and "Next >>".
      struct Box {
        int x0, y0, x1, y1;
      };
      const Box fixed[] = {{8, 8, 240, 216}, {240, 8, 560, 80}, {480, 8, 792, 112}, {32, 500, 136, 576},
                           {536, 532, 784, 580}};
      for (const Box& b : fixed) {
        const bool apart = l.x + 24 <= b.x0 || l.x - 24 >= b.x1 || l.y + 24 <= b.y0 || l.y - 24 >= b.y1;
        EXPECT_TRUE(apart) << l.name << " at " << l.x << ", " << l.y;
      }
    }
  }
  std::set<std::string> shipped;
  for (const auto& dir : std::filesystem::directory_iterator(kDir + "/Data")) {
    if (!dir.is_directory() || dir.path().filename().string().rfind("Quest", 0) != 0) continue;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      if (f.path().extension() == ".xml" && f.path().filename() != "quest.xml")
        shipped.insert("Data/" + dir.path().filename().string() + "/" + f.path().filename().string());
  }
  EXPECT_EQ(on_maps, shipped);
}

// Plays the campaign on paper: a quest opens once its secret is found, a level once its
// secrets are found and the tokens of the levels open so far pay for it, and a secret stage once
// those levels can earn its threshold. Every quest and level must open, and the last level of the
// last quest is "Raradizeza".
TEST_F(DemoCampaignTest, PlayingOpensEveryQuestAndLevelUpToRaradizeza) {
  std::set<int> secrets;
  std::set<std::string> open_levels;
  std::vector<bool> open_quests(quests.size(), false);
  int earnable = 0;  // five stars of every level open so far
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < quests.size(); ++i) {
      const bool quest_open = !quests[i].has_secret || quests[i].secret < 1 || secrets.count(quests[i].secret);
      if (!quest_open) continue;
      if (!open_quests[i]) open_quests[i] = changed = true;
      const QuestFileData& q = files[i];
      for (const QuestFileLevel& l : q.levels) {
        const bool locked = (l.has_secret && l.secret >= 1 && !secrets.count(l.secret)) ||
                            (l.has_additional_secret && l.additional_secret >= 1 && !secrets.count(l.additional_secret));
        if (locked || open_levels.count(l.filename) || (l.has_cost && l.cost > earnable)) continue;
        open_levels.insert(l.filename);
        earnable += 5;
        changed = true;
        for (int s : Facts(l.filename).secrets) secrets.insert(s);
      }
      if (q.has_secret_stage && q.secret_tokens <= earnable) {
        const int s = SecretOf(powerups[q.secret_id]);
        EXPECT_NE(s, 0) << "the secret stage message " << q.secret_id << " opens no secret";
        if (s && secrets.insert(s).second) changed = true;
      }
    }
  }
  for (std::size_t i = 0; i < quests.size(); ++i) {
    EXPECT_TRUE(open_quests[i]) << quests[i].name;
    for (const QuestFileLevel& l : files[i].levels) EXPECT_TRUE(open_levels.count(l.filename)) << l.name;
  }
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(Facts(files.back().levels.back().filename).name, "Raradizeza");
  int named = 0;
  for (const QuestFileData& q : files)
    for (const QuestFileLevel& l : q.levels) named += Facts(l.filename).name == "Raradizeza";
  EXPECT_EQ(named, 1);
}

}  // namespace
