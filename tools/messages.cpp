// The hint and story messages, "Data/messages.xml": numbered one-shot windows with a title, a
// text ("|" breaks a line, a line that begins with the section sign, byte 167, is centred), an
// optional power-up granted when the quest map confirms the message and an optional follow-up.
//
// The numbers are the ones the game's screens ask for (2 first level, 3 first tokens, 18 the
// display change, 55 and 56 the last level) and the ones the quest and level files of the demo
// data name (quest and level start messages, prizes, secret stages).
#include <set>
#include <string>

#include "tools/demo_data.h"

namespace demo {

namespace {

// The centring sign as the single Latin-1 byte the game's files use.
#define CENTRED "\xA7"

struct Message {
  int id;
  const char* title;
  const char* text;
  int powerup = 0;
  int next = 0;
};

const Message kMessages[] = {
    {2, "Welcome, shepherd!",
     CENTRED "Point with the mouse and your dog runs there.|"
       "Click to bark: sheep run from a bark, wolves flee,|"
       "and trees and fences give way.|"
       "The keys set in the Options, or a gamepad, work too.|"
       "|"
       CENTRED "Bring every sheep into its pen in time!"},
    {3, "Your first tokens",
     "Every won level pays one token for each star of its rank.|"
     "Replaying a level adds only what you improve.|"
     "|"
     "Spend tokens on the quest map to open locked levels:|"
     "a locked level shows how many it costs.|"
     "|"
     CENTRED "Good herding pays!"},
    {18, "Display settings",
     "The display will now be set up again with your new choice.|"
     "The screen may turn black for a moment.|"
     "|"
     CENTRED "You can change it back in the Options."},
    {20, "Spring on the Green Hills",
     "The flocks of the valley have spent the winter in the barns.|"
     "Now the grass is green again and the sheep want out,|"
     "but every pasture needs a dog that keeps them together.|"
     "|"
     CENTRED "Your first season begins.",
     0, 21},
    {21, "Watch the woods",
     "Old Tamsin the shepherd warns you:|"
     "'Wolves have been seen at the edge of the forest.|"
     "Bark them off before they reach the flock.'|"
     "|"
     CENTRED "Pick a level on the map to start."},
    {22, "The Wildwood",
     "Dark trees stand close around these meadows.|"
     "The ground is soft, the grass grows tall,|"
     "and strangers walk the road through the wood.|"
     "|"
     CENTRED "Keep your flocks close!"},
    {23, "The Mountain Pass",
     "The air is thin and cold up here.|"
     "Beyond the pass lies Raradizeza,|"
     "where the finest shepherds of the land meet.|"
     "|"
     CENTRED "Show them what your dog can do."},
    {30, "Your first pasture",
     "The sheep graze on the meadow.|"
     "Bring all of them into the pen.|"
     "|"
     CENTRED "Barking sends them away from the dog."},
    {31, "A trail in the grass",
     "Behind the old oak you find a narrow trail|"
     "that nobody has walked for years.|"
     "|"
     CENTRED "A new level waits on the map!",
     67},
    {32, "Something in the branches",
     "Your bark shook something loose from the tree.|"
     "Run over a prize to collect it before it fades.|"
     "|"
     CENTRED "Some trees hide more than leaves."},
    {40, "The high pasture",
     "You have earned enough tokens to climb|"
     "to the high pasture above the valley.|"
     "|"
     CENTRED "A secret stage is open on the map!",
     68},
    {41, "The mountain pass",
     "Word of your herding has spread across the hills.|"
     "The shepherds of the mountains ask for your help.|"
     "|"
     CENTRED "The pass to the last quest is open!",
     66},
    {55, "Raradizeza is safe",
     "The flock of Raradizeza is home, and the wolves are gone.|"
     "But a true master dog brings every sheep in with time to spare.|"
     "|"
     CENTRED "Try again for five stars!"},
    {56, "Master of the hills",
     "Five stars on Raradizeza!|"
     "No shepherd has ever had a better dog.|"
     "|"
     CENTRED "Thank you for playing Fleecewold."},
};

#undef CENTRED

// Fails the run for a value the game's strict reader cannot keep, a title of several lines, or a
// follow-up that names no message of the file (that would leave the window waiting forever).
void Check(const Message& m, const std::set<int>& ids) {
  const std::string where = "message " + std::to_string(m.id);
  for (const std::string value : {m.title, m.text})
    for (unsigned char c : value)
      if (c == '"' || c == '\r' || c == '\n') DataSet::Fail(where + ": a quote or line break");
  if (std::string(m.title).find('|') != std::string::npos) DataSet::Fail(where + ": title of two lines");
  if (m.id == 0) DataSet::Fail(where + ": no message may have the number 0");
  if (m.next != 0 && !ids.count(m.next)) DataSet::Fail(where + ": its follow-up does not exist");
}

}  // namespace

void MakeMessages(DataSet& data) {
  std::set<int> ids;
  for (const auto& m : kMessages)
    if (!ids.insert(m.id).second) DataSet::Fail("message " + std::to_string(m.id) + " twice");
  std::string xml = "<?xml version=\"1.0\"?>\r\n<messages>\r\n";
  for (const auto& m : kMessages) {
    Check(m, ids);
    xml += "  <message id=\"" + std::to_string(m.id) + "\" title=\"" + m.title + "\"";
    xml += std::string(" text=\"") + m.text + "\"";
    if (m.powerup != 0) xml += " powerup=\"" + std::to_string(m.powerup) + "\"";
    if (m.next != 0) xml += " next=\"" + std::to_string(m.next) + "\"";
    xml += "/>\r\n";
  }
  xml += "</messages>\r\n";
  data.WriteText("Data/messages.xml", xml);
}

}  // namespace demo
