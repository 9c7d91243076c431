# The demo campaign played by the real program headless (scripts/campaign.sh), which then checks
# the player's profile and the options file it leaves. With the level screen built in (its test
# fixture is in the tree) the campaign plays its levels (scripts/examples/campaign.script, made by
# tests/campaign_plan_test.cpp); without, it plays the same screens without a level. Only when the
# build makes the demo data. The script is named relative to the source tree, where the test
# starts, as a reader who runs it from there names it.
if(TARGET demo_data)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/adventure_fixture.h)
    set(CAMPAIGN_SCRIPT scripts/examples/campaign.script)
    set(CAMPAIGN_KIND levels)
  else()
    set(CAMPAIGN_SCRIPT scripts/examples/campaign_screens.script)
    set(CAMPAIGN_KIND screens)
  endif()
  add_test(NAME campaign_script
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/campaign.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/screenshots/campaign
            ${CAMPAIGN_SCRIPT} ${CAMPAIGN_KIND}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(campaign_script PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
