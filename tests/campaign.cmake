# The demo campaign played by the real program headless (scripts/campaign.sh with
# scripts/examples/campaign.script), which then checks the player's profile and the options file
# it leaves. Only when the build makes the demo data.
if(TARGET demo_data)
  add_test(NAME campaign_script
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/campaign.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/screenshots/campaign)
  set_tests_properties(campaign_script PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
