# The level alarm view: its lamps and poll round (and the family's requests) in the logic test, its
# module (and the identity page the host loads beside it) for the page test against the simulated
# loop.
set(ll_alarm_dir ${CMAKE_SOURCE_DIR}/plugins/level/VrLLAlarm)
set(ll_alarm_commands_dir ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands)
if(TARGET plugins_level_alarm_view_logic_test)
  target_sources(plugins_level_alarm_view_logic_test PRIVATE ${ll_alarm_dir}/AlarmLamps.cpp)
  target_include_directories(plugins_level_alarm_view_logic_test PRIVATE ${ll_alarm_dir} ${ll_alarm_commands_dir})
endif()
if(TARGET plugins_level_alarm_view_page_test)
  target_compile_definitions(plugins_level_alarm_view_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_alarm_view_page_test PRIVATE ${ll_alarm_dir} ${ll_alarm_commands_dir})
  add_dependencies(plugins_level_alarm_view_page_test VrLLAlarm Common)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrLLAlarm)
endif()
