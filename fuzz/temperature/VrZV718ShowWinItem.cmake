list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/temperature/VrZV718ShowWinItem/DisplayWindowSettings.cpp
     ${CMAKE_SOURCE_DIR}/plugins/temperature/TemperatureCommands/SettingRequests.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/temperature/VrZV718ShowWinItem)
