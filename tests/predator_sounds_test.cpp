// The predators' sounds in the demo data set: each is registered once, plays once (nothing ever
// stops the carrying bleat, so it must not loop) and fits the moment it accompanies.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <string>

#include "framework/xml.h"
#include "platform/text.h"

namespace {

const std::string kDir = DEMO_DATA_DIR;

TEST(PredatorSounds, EachFitsItsMoment) {
  struct Case {
    int id;
    const char* what;
    double longest;  // seconds
  };
  const Case cases[] = {
      {10, "a carried sheep's bleat, restarted whenever it ends", 1.0},
      {11, "the bonus of a saved sheep", 1.0},
      {13, "the eagle's cry, within its 100-tick dive", 1.0},
      {14, "the howl, within the howl's 95 ticks", 0.95},
      {19, "the wolf's yelp, within its 79 ticks of hurt", 0.79},
      {26, "the bandit's swing, within the strike's 59 ticks", 0.59},
      {27, "the bandit's sack, within the grab's 60 ticks", 0.6},
  };
  const xmlNodePtr root = xmlNode::Load(kDir + "/files.xml");
  ASSERT_NE(root, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int found = 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
      const xmlNodePtr e = root->GetChild(i);
      if (e->name != "audio" || ParseInt(e->Attribute("id")->value) != c.id) continue;
      ++found;
      EXPECT_FALSE(e->HasAttribute("loop"));
      OggVorbis_File f;
      const std::string path = kDir + "/" + e->Attribute("path")->value;
      ASSERT_EQ(ov_fopen(path.c_str(), &f), 0) << path;
      const double seconds = ov_time_total(&f, -1);
      ov_clear(&f);
      EXPECT_GT(seconds, 0.1);
      EXPECT_LE(seconds, c.longest);
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
