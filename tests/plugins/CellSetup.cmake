# The pressure-sensor settings page: its logic sources in the logic test, its module (and the
# pages the host loads beside it) for the page test against the simulated loop.
set(cell_setup_dir ${CMAKE_SOURCE_DIR}/plugins/general/CellSetup)
if(TARGET plugins_sensor_module_logic_test)
  target_sources(plugins_sensor_module_logic_test PRIVATE ${cell_setup_dir}/SensorModule.cpp)
  target_include_directories(plugins_sensor_module_logic_test PRIVATE ${cell_setup_dir})
endif()
if(TARGET plugins_cell_setup_page_test)
  target_compile_definitions(plugins_cell_setup_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_cell_setup_page_test PRIVATE ${cell_setup_dir})
  add_dependencies(plugins_cell_setup_page_test CellSetup Common VrNodeTable VrLoopSweep)
endif()
