# The level alarm settings page: its logic sources (and the family's requests) in the logic test,
# its module (and the identity page the host loads beside it) for the page test against the
# simulated loop.
set(ll_setb_dir ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSetb)
set(ll_setb_commands_dir ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands)
if(TARGET plugins_level_alarm_set_logic_test)
  target_sources(plugins_level_alarm_set_logic_test PRIVATE ${ll_setb_dir}/AlarmSetInput.cpp
                 ${ll_setb_dir}/AlarmSetView.cpp ${ll_setb_commands_dir}/LevelRequests.cpp)
  target_include_directories(plugins_level_alarm_set_logic_test PRIVATE ${ll_setb_dir} ${ll_setb_commands_dir})
endif()
if(TARGET plugins_level_alarm_set_page_test)
  target_compile_definitions(plugins_level_alarm_set_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_alarm_set_page_test PRIVATE ${ll_setb_dir} ${ll_setb_commands_dir})
  add_dependencies(plugins_level_alarm_set_page_test VrLLSetb Common)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrLLSetb)
endif()
