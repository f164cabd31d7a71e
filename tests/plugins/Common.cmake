# The identity page (the Common module) against the simulated loop.
set(common_page_dir ${CMAKE_SOURCE_DIR}/plugins/general/Common)
if(TARGET plugins_identity_page_test)
  target_compile_definitions(plugins_identity_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_identity_page_test PRIVATE ${common_page_dir})
  add_dependencies(plugins_identity_page_test Common VrNodeTable VrLoopSweep)
endif()
