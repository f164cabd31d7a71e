# The pressure calibration page, in both builds: its rules compiled into the logic tests, its
# modules loaded from the program folder by the page tests.
set(calibrate_press_dir ${CMAKE_SOURCE_DIR}/plugins/pressure/CalibratePress)
set(calibration_points_dir ${CMAKE_SOURCE_DIR}/plugins/CalibrationPoints)
if(TARGET plugins_calibrate_press_logic_test)
  target_sources(plugins_calibrate_press_logic_test PRIVATE ${calibrate_press_dir}/CalibrationRules.cpp ${calibration_points_dir}/CalibrationPoints.cpp
                 ${calibrate_press_dir}/AirSourceRing.cpp ${calibration_points_dir}/StandardPressureRules.cpp)
  target_include_directories(plugins_calibrate_press_logic_test PRIVATE ${calibrate_press_dir} ${calibration_points_dir})
endif()
if(TARGET plugins_calibration_table_test)
  target_sources(plugins_calibration_table_test PRIVATE ${calibrate_press_dir}/CalibrationRules.cpp ${calibration_points_dir}/CalibrationPoints.cpp
                 ${calibrate_press_dir}/CalibrationTable.cpp ${calibrate_press_dir}/VrPressData.cpp)
  target_include_directories(plugins_calibration_table_test PRIVATE ${calibrate_press_dir} ${calibration_points_dir})
endif()
if(TARGET plugins_calibration_point_file_test)
  target_sources(plugins_calibration_point_file_test PRIVATE ${calibration_points_dir}/CalibrationPointFile.cpp)
  target_include_directories(plugins_calibration_point_file_test PRIVATE ${calibrate_press_dir} ${calibration_points_dir})
endif()
foreach(test plugins_calibrate_press_page_test plugins_calibrate_press_layout_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
    target_include_directories(${test} PRIVATE ${calibrate_press_dir} ${calibration_points_dir})
    target_sources(${test} PRIVATE ${calibrate_press_dir}/CalibrationRules.cpp ${calibration_points_dir}/CalibrationPoints.cpp
                   ${calibration_points_dir}/CalibrationPointFile.cpp ${calibrate_press_dir}/CalibrationTable.cpp
                   ${calibrate_press_dir}/VrPressData.cpp)
    add_dependencies(${test} Common VrPTCalibratePressImproved VrPTCalibratePress)
  endif()
endforeach()
# The standard pressure dialog, also as a program started under a comma-decimal locale shows it.
foreach(test plugins_standard_pressure_dialog_test plugins_comma_locale_start_test)
  if(TARGET ${test})
    target_sources(${test} PRIVATE ${calibrate_press_dir}/VrSetStandardPressure.cpp ${calibration_points_dir}/StandardTableDialog.cpp
                   ${calibration_points_dir}/CalibrationLayout.cpp
                   ${calibrate_press_dir}/CalibratePressTemplates.cpp ${calibrate_press_dir}/CalibratePressTexts.cpp
                   ${calibration_points_dir}/StandardPressureRules.cpp ${calibrate_press_dir}/CalibrationRules.cpp ${calibration_points_dir}/CalibrationPoints.cpp)
    target_include_directories(${test} PRIVATE ${calibrate_press_dir} ${calibration_points_dir})
  endif()
endforeach()
