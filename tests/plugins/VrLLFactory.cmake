# The level factory tool: its logic and the family's request list compiled into the logic test,
# its module loaded from the program folder by the page tests.
set(ll_factory_dir ${CMAKE_SOURCE_DIR}/plugins/level/VrLLFactory)
set(ll_commands_dir ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands)
if(TARGET plugins_level_factory_logic_test)
  target_sources(plugins_level_factory_logic_test PRIVATE ${ll_factory_dir}/FactoryLogic.cpp
                 ${ll_commands_dir}/LevelRequests.cpp ${ll_commands_dir}/RequestList.cpp)
  target_include_directories(plugins_level_factory_logic_test PRIVATE ${ll_factory_dir} ${ll_commands_dir})
endif()
if(TARGET plugins_level_factory_page_test)
  target_compile_definitions(plugins_level_factory_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_factory_page_test PRIVATE ${ll_factory_dir})
  add_dependencies(plugins_level_factory_page_test Common VrLLFactory)
endif()
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrLLFactory)
endif()
