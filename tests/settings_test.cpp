/*
 * Checks the global settings in two states: as the program starts with them, and after a reset
 * that follows changes to several of them. Both tests go through one helper, so a reset has to
 * give back the same values as a fresh start. The settings are shared by the whole process, so the
 * second test leaves them at their defaults when it passes.
 */
#include <gtest/gtest.h>

#include "include/fonts.h"
#include "include/settings.h"

namespace {

void ExpectDefaults() {
  EXPECT_EQ(ScreenWidth, 800);
  EXPECT_EQ(ScreenHeight, 600);
  EXPECT_EQ(Fullscreen, 0);
  EXPECT_EQ(Renderer, 1);
  EXPECT_EQ(Initialize, 0);
  EXPECT_EQ(DisplayMouse, 1);
  EXPECT_EQ(Active, 1);
  EXPECT_EQ(Running, 1);
  EXPECT_EQ(Paused, 0);
  EXPECT_EQ(RunningTime, 0.0f);
  EXPECT_EQ(NoProfile, 1);
  EXPECT_EQ(DataDir, "");
  EXPECT_EQ(LogFile, "");
  EXPECT_EQ(DebugFile, "");
  EXPECT_EQ(CurrentQuest, "");
  EXPECT_EQ(CurrentQuestName, "");
  EXPECT_EQ(CurrentQuestMap, 0);
  EXPECT_EQ(CurrentLevelMusic, 0);
  for (const auto& tint : {ScreenColorR, ScreenColorG, ScreenColorB}) {
    // A null tint ends this helper at once, before the lines below dereference it; the calling
    // test still runs on.
    ASSERT_TRUE(tint);
    EXPECT_EQ(tint->Get(), 255.0f);
    EXPECT_EQ(tint->target, 255.0f);
    EXPECT_EQ(tint->step, 0.0f);
  }
  EXPECT_EQ(ControlType, 0);
  EXPECT_EQ(MouseXPos, 0);
  EXPECT_EQ(MouseYPos, 0);
  EXPECT_EQ(MouseXPosBackup, 0);
  EXPECT_EQ(MouseYPosBackup, 0);
  EXPECT_EQ(ActionLeft + ActionRight + ActionUp + ActionDown + ActionKey, 0);
  EXPECT_EQ(ActionOK, 1);
  EXPECT_EQ(ActionKeyWaiting, 0);
  EXPECT_EQ(ActionKeyPressed, 0);
  EXPECT_EQ(ActionKeyLeft, 37);
  EXPECT_EQ(ActionKeyRight, 39);
  EXPECT_EQ(ActionKeyUp, 38);
  EXPECT_EQ(ActionKeyDown, 40);
  EXPECT_EQ(ActionKeyOK, 32);
}

TEST(Settings, DefaultsHoldBeforeAnythingRuns) {
  ExpectDefaults();
  // The play field runs from y 188 to the bottom of the screen, across its whole width.
  EXPECT_EQ(AdventureStartX, 0);
  EXPECT_EQ(AdventureStartY, 188);
  EXPECT_EQ(AdventureStartX + AdventureWidth, 800);
  // With the start at 188 this fixes the height at 412.
  EXPECT_EQ(AdventureStartY + AdventureHeight, 600);
  EXPECT_EQ(GUITextFont, 1);
  EXPECT_EQ(AdventureInfoFont, 2);
  EXPECT_EQ(AdventurePointsFont, 3);
  EXPECT_EQ(TitleFont, 4);
  EXPECT_EQ(OptionsInfoFont, 5);
  EXPECT_EQ(TextButtonFont, 6);
  EXPECT_EQ(BigFont, 7);
}

TEST(Settings, ResetKeepsTheTintObjectsThatHoldersShare) {
  // Held across the reset, as another user of the tint would hold it.
  const InterpolationPtr red = ScreenColorR;
  red->Set(0, 10);
  red->Update(3);
  ScreenWidth = 1024;
  Fullscreen = 1;
  ActionKeyOK = 13;
  ActionOK = 0;
  DataDir = "/somewhere";
  ResetSettings();
  ExpectDefaults();
  // Compares the pointers, not the values: a new object at 255 would pass the helper's checks but
  // leave holders with the old one.
  EXPECT_EQ(ScreenColorR, red);
}

}  // namespace
