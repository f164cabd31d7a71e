# The level setup wizard's rules, compiled into their logic test with the requests they build.
set(ll_wiz_setup_dir ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz)
if(TARGET plugins_level_setup_wizard_logic_test)
  target_sources(plugins_level_setup_wizard_logic_test PRIVATE ${ll_wiz_setup_dir}/rules/SetupRules.cpp
                 ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/LevelRequests.cpp)
  target_include_directories(plugins_level_setup_wizard_logic_test PRIVATE ${ll_wiz_setup_dir}
                             ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands)
endif()
if(TARGET plugins_level_setup_wizard_page_test)
  target_compile_definitions(plugins_level_setup_wizard_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_setup_wizard_page_test PRIVATE ${ll_wiz_setup_dir})
  add_dependencies(plugins_level_setup_wizard_page_test Common VrLLWiz)
endif()
