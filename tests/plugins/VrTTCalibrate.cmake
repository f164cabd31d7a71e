# The temperature calibration page: its rules and the shared point files compiled into the logic
# test, its dialog into the dialog test, its module loaded from the program folder by the page
# and layout tests.
set(calibrate_t_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/VrTTCalibrate)
set(calibration_points_dir ${CMAKE_SOURCE_DIR}/plugins/CalibrationPoints)
set(temperature_commands_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
if(TARGET plugins_calibrate_t_logic_test)
  target_sources(plugins_calibrate_t_logic_test PRIVATE ${calibrate_t_dir}/CalibrateTRules.cpp
                 ${calibration_points_dir}/CalibrationPoints.cpp ${calibration_points_dir}/CalibrationPointFile.cpp)
  target_include_directories(plugins_calibrate_t_logic_test PRIVATE ${calibrate_t_dir} ${calibration_points_dir})
endif()
if(TARGET plugins_standard_temperature_dialog_test)
  target_sources(plugins_standard_temperature_dialog_test PRIVATE ${calibrate_t_dir}/VrSetStandardT.cpp
                 ${calibrate_t_dir}/CalibrateTTemplates.cpp ${calibrate_t_dir}/CalibrateTTexts.cpp
                 ${calibration_points_dir}/StandardTableDialog.cpp ${calibration_points_dir}/StandardPressureRules.cpp
                 ${calibration_points_dir}/CalibrationLayout.cpp)
  target_include_directories(plugins_standard_temperature_dialog_test PRIVATE ${calibrate_t_dir}
                             ${calibration_points_dir})
endif()
foreach(test plugins_calibrate_t_page_test plugins_calibrate_t_layout_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
    target_include_directories(${test} PRIVATE ${calibrate_t_dir} ${calibration_points_dir}
                               ${temperature_commands_dir})
    target_sources(${test} PRIVATE ${calibration_points_dir}/CalibrationPointFile.cpp)
    add_dependencies(${test} Common VrTTCalibrate)
  endif()
endforeach()
