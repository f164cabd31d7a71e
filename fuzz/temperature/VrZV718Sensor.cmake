# The ZV718 build's rules of the sensor page: the same logic sources as RX4491Sensor.cmake, taken once.
set(sensor_page_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/RX4491Sensor)
list(APPEND fuzz_sources ${sensor_page_dir}/SensorFamily.cpp ${sensor_page_dir}/SensorReadout.cpp
     ${sensor_page_dir}/SensorView.cpp ${sensor_page_dir}/SensorInput.cpp
     ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands/SensorRequests.cpp)
list(REMOVE_DUPLICATES fuzz_sources)
list(APPEND fuzz_includes ${sensor_page_dir})
list(REMOVE_DUPLICATES fuzz_includes)
