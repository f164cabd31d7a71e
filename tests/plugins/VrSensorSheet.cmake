# The attached sensor information page: its logic compiled into the logic test, its module loaded
# from the program folder by the page tests.
set(sensor_sheet_dir ${CMAKE_SOURCE_DIR}/plugins/general/VrSensorSheet)
if(TARGET plugins_sensor_sheet_logic_test)
  target_sources(plugins_sensor_sheet_logic_test PRIVATE ${sensor_sheet_dir}/AttachedInfo.cpp)
  target_include_directories(plugins_sensor_sheet_logic_test PRIVATE ${sensor_sheet_dir})
endif()
foreach(test plugins_sensor_sheet_page_test plugins_sensor_pages_layout_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
    add_dependencies(${test} Common VrSensorSheet)
  endif()
endforeach()
