# The level meter's special commands page: its logic sources in the logic test, its module (and
# the pages the host loads beside it) for the page test against the simulated loop.
set(level_ops_dir ${CMAKE_SOURCE_DIR}/plugins/general/VrLevelOps)
if(TARGET plugins_level_ops_logic_test)
  target_sources(plugins_level_ops_logic_test PRIVATE ${level_ops_dir}/LevelOpsInput.cpp ${level_ops_dir}/LevelOpsView.cpp)
  target_include_directories(plugins_level_ops_logic_test PRIVATE ${level_ops_dir})
endif()
if(TARGET plugins_level_ops_page_test)
  target_compile_definitions(plugins_level_ops_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_ops_page_test PRIVATE ${level_ops_dir})
  add_dependencies(plugins_level_ops_page_test VrLevelOps Common VrNodeTable VrLoopSweep)
endif()
# Both special pages in the whole program at two screen sizes.
if(TARGET plugins_special_pages_layout_test)
  target_compile_definitions(plugins_special_pages_layout_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  add_dependencies(plugins_special_pages_layout_test VrLevelOps CellSetup Common VrNodeTable VrLoopSweep
                   VrPTSpecialCommand VrPTSpecialCommandModified)
endif()
