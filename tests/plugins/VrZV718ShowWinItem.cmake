# The LCD window settings page: its settings logic and the family's builders compiled into the
# logic test, its module loaded from the program folder by the page test.
set(show_win_item_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/VrZV718ShowWinItem)
set(temperature_commands_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
if(TARGET plugins_show_win_item_logic_test)
  target_sources(plugins_show_win_item_logic_test PRIVATE ${show_win_item_dir}/DisplayWindowSettings.cpp
                 ${temperature_commands_dir}/SettingRequests.cpp)
  target_include_directories(plugins_show_win_item_logic_test PRIVATE ${show_win_item_dir} ${temperature_commands_dir})
endif()
if(TARGET plugins_show_win_item_page_test)
  target_compile_definitions(plugins_show_win_item_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_show_win_item_page_test PRIVATE ${show_win_item_dir} ${temperature_commands_dir})
  add_dependencies(plugins_show_win_item_page_test Common VrZV718ShowWinItem)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrZV718ShowWinItem)
endif()
