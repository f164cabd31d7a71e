# The setup wizard's compensation table rules, compiled into their logic test.
set(ll_tables_dir ${CMAKE_SOURCE_DIR}/plugins/level)
if(TARGET plugins_level_setup_tables_logic_test)
  target_sources(plugins_level_setup_tables_logic_test PRIVATE ${ll_tables_dir}/VrLLWiz/rules/CompensationTables.cpp
                 ${ll_tables_dir}/LevelCommands/LevelRequests.cpp)
  target_include_directories(plugins_level_setup_tables_logic_test PRIVATE ${ll_tables_dir}/VrLLWiz
                             ${ll_tables_dir}/LevelCommands)
endif()
if(TARGET plugins_level_setup_tables_page_test)
  target_compile_definitions(plugins_level_setup_tables_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_setup_tables_page_test PRIVATE ${ll_tables_dir}/VrLLWiz)
  add_dependencies(plugins_level_setup_tables_page_test Common VrLLWiz)
endif()
if(TARGET plugins_level_setup_tables_layout_test)
  target_compile_definitions(plugins_level_setup_tables_layout_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_setup_tables_layout_test PRIVATE ${ll_tables_dir}/VrLLWiz)
  add_dependencies(plugins_level_setup_tables_layout_test Common VrLLWiz)
endif()
if(TARGET plugins_level_compensation_list_test)
  target_sources(plugins_level_compensation_list_test PRIVATE ${ll_tables_dir}/VrLLWiz/setup/CompensationList.cpp
                 ${ll_tables_dir}/VrLLWiz/rules/CompensationTables.cpp ${ll_tables_dir}/LevelCommands/LevelRequests.cpp)
  target_link_libraries(plugins_level_compensation_list_test PRIVATE Qt6::Test)
  target_include_directories(plugins_level_compensation_list_test PRIVATE ${ll_tables_dir}/VrLLWiz
                             ${ll_tables_dir}/LevelCommands)
endif()
if(TARGET plugins_level_setup_tables_page_test)
  target_link_libraries(plugins_level_setup_tables_page_test PRIVATE Qt6::Test)
endif()
