# The level troubleshooting page: its logic and the family's request list and counters compiled
# into the logic test, its module loaded from the program folder by the page test.
set(ll_trouble_dir ${CMAKE_SOURCE_DIR}/plugins/level/VrLLTrouble)
set(ll_trouble_commands_dir ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands)
if(TARGET plugins_level_trouble_logic_test)
  target_sources(plugins_level_trouble_logic_test PRIVATE ${ll_trouble_dir}/TroubleLogic.cpp
                 ${ll_trouble_commands_dir}/LevelRequests.cpp ${ll_trouble_commands_dir}/RequestList.cpp
                 ${ll_trouble_commands_dir}/WriteCounters.cpp)
  target_include_directories(plugins_level_trouble_logic_test PRIVATE ${ll_trouble_dir} ${ll_trouble_commands_dir})
endif()
if(TARGET plugins_level_trouble_page_test)
  target_compile_definitions(plugins_level_trouble_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_trouble_page_test PRIVATE ${ll_trouble_dir} ${ll_trouble_commands_dir})
  add_dependencies(plugins_level_trouble_page_test Common VrLLTrouble)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrLLTrouble)
endif()
