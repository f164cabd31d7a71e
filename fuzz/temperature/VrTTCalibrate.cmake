list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/temperature/VrTTCalibrate/CalibrateTRules.cpp
     ${CMAKE_SOURCE_DIR}/plugins/CalibrationPoints/CalibrationPoints.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/temperature/VrTTCalibrate
     ${CMAKE_SOURCE_DIR}/plugins/CalibrationPoints)
