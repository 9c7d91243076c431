// The quest list, "Data/quests.xml": the three quests of the demo data in the order the title
// lists them. The first is open from the start; the second opens with secret 4, which the end
// message of the first quest's third level grants; the third opens with secret 3, which the
// second quest's secret stage grants once the player has earned 20 tokens in all.
//
// And the quest files, "Data/QuestN/quest.xml": the levels of each map (tools/quest_layout.h),
// their prices and secret locks, the music and the intro message of each quest, and its secret
// stage. Every level of the demo data is on a map, and each one can be reached by playing.
#include <string>

#include "tools/demo_data.h"
#include "tools/quest_layout.h"

namespace demo {

namespace {

struct QuestEntry {
  int id;
  const char* name;
  const char* filename;
  int image;   // the quest map picture; the list button is image + 16
  const char* info;
  int secret;  // 0: open
};

const QuestEntry kQuests[] = {
    {1, "Green Hills", "Data/Quest1/quest.xml", 2001,
     "Spring in the valley.|Green meadows, calm|sheep and the first|tokens to earn.", 0},
    {2, "Wildwood", "Data/Quest2/quest.xml", 2002,
     "Wolves prowl along the|dark edge of the forest.|Keep the flocks close!", 4},
    {3, "Mountain Pass", "Data/Quest3/quest.xml", 2003,
     "High pastures above|the clouds, where only|the best dogs go.", 3},
};

}  // namespace

void MakeQuests(DataSet& data) {
  std::string xml = "<?xml version=\"1.0\"?>\r\n<quests>\r\n";
  for (const QuestEntry& q : kQuests) {
    xml += "  <quest id=\"" + std::to_string(q.id) + "\" name=\"" + q.name + "\" filename=\"" + q.filename +
           "\" image=\"" + std::to_string(q.image) + "\" info=\"" + q.info + "\"";
    if (q.secret) xml += " secret=\"" + std::to_string(q.secret) + "\"";
    xml += "/>\r\n";
  }
  xml += "</quests>\r\n";
  data.WriteText("Data/quests.xml", xml);

  for (const MapQuest& q : kMapQuests) {
    std::string quest = "<?xml version=\"1.0\"?>\r\n<quest level_music=\"" + std::to_string(q.level_music) +
                        "\" quest_music=\"" + std::to_string(q.quest_music) + "\" message=\"" +
                        std::to_string(q.message) + "\">\r\n";
    for (int i = 0; i < q.level_count; ++i) {
      const MapLevel& l = q.levels[i];
      quest += "  <level id=\"" + std::to_string(l.id) + "\" name=\"" + l.name + "\" filename=\"" +
               l.filename + "\" x=\"" + std::to_string(l.x) + "\" y=\"" + std::to_string(l.y) + "\" info=\"" +
               l.info + "\"";
      if (l.cost) quest += " cost=\"" + std::to_string(l.cost) + "\"";
      if (l.secret) quest += " secret=\"" + std::to_string(l.secret) + "\"";
      quest += "/>\r\n";
    }
    if (q.secret_message)
      quest += "  <secret id=\"" + std::to_string(q.secret_message) + "\" tokens=\"" +
               std::to_string(q.secret_tokens) + "\"/>\r\n";
    quest += "</quest>\r\n";
    data.WriteText(q.file, quest);
  }
}

}  // namespace demo
