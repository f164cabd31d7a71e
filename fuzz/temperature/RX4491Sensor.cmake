# The sensor page's pure logic (both builds; the entry picks the family from its input).
set(sensor_page_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/RX4491Sensor)
list(APPEND fuzz_sources ${sensor_page_dir}/SensorFamily.cpp ${sensor_page_dir}/SensorReadout.cpp
     ${sensor_page_dir}/SensorView.cpp ${sensor_page_dir}/SensorInput.cpp
     ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands/SensorRequests.cpp)
list(APPEND fuzz_includes ${sensor_page_dir})
