# The temperature transmitters' request builders (no module of their own yet): compiled into
# their table test.
set(temperature_commands_dir ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands)
if(TARGET plugins_temperature_requests_test)
  target_sources(plugins_temperature_requests_test PRIVATE ${temperature_commands_dir}/SensorRequests.cpp
                 ${temperature_commands_dir}/SettingRequests.cpp ${temperature_commands_dir}/EarliestTransmitterRequests.cpp)
  target_include_directories(plugins_temperature_requests_test PRIVATE ${temperature_commands_dir})
endif()
