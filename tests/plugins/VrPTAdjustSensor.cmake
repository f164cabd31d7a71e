# The sensor range page: its logic compiled into the logic test, its module loaded from the
# program folder by the page tests.
set(adjust_sensor_dir ${CMAKE_SOURCE_DIR}/plugins/pressure/VrPTAdjustSensor)
if(TARGET plugins_sensor_range_logic_test)
  target_sources(plugins_sensor_range_logic_test PRIVATE ${adjust_sensor_dir}/SensorRange.cpp)
  target_include_directories(plugins_sensor_range_logic_test PRIVATE ${adjust_sensor_dir})
endif()
foreach(test plugins_sensor_range_page_test plugins_sensor_pages_layout_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
    add_dependencies(${test} Common VrPTAdjustSensor)
  endif()
endforeach()
