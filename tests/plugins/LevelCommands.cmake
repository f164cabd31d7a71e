# The level transmitters' request builders and answer readers (no module of their own yet):
# compiled into their table test.
set(level_commands_dir ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands)
if(TARGET plugins_level_requests_test)
  target_sources(plugins_level_requests_test PRIVATE ${level_commands_dir}/LevelRequests.cpp
                 ${level_commands_dir}/WriteCounters.cpp)
  target_include_directories(plugins_level_requests_test PRIVATE ${level_commands_dir})
endif()
