# The burst mode page: its logic sources in the logic test, its module (and the pages the host
# loads beside it) for the page test against the simulated loop.
set(push_cycle_dir ${CMAKE_SOURCE_DIR}/plugins/general/VrPushCycle)
if(TARGET plugins_push_cycle_logic_test)
  target_sources(plugins_push_cycle_logic_test PRIVATE ${push_cycle_dir}/BurstInput.cpp)
  target_include_directories(plugins_push_cycle_logic_test PRIVATE ${push_cycle_dir})
endif()
if(TARGET plugins_push_cycle_page_test)
  target_compile_definitions(plugins_push_cycle_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_push_cycle_page_test PRIVATE ${push_cycle_dir})
  add_dependencies(plugins_push_cycle_page_test VrPushCycle Common VrNodeTable VrLoopSweep)
endif()
# Beside the other special pages in the whole program at two screen sizes.
if(TARGET plugins_special_pages_layout_test)
  add_dependencies(plugins_special_pages_layout_test VrPushCycle VrMeshNet)
endif()
