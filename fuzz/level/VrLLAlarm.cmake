# The level alarm view's lamps and poll round, for its entry VrLLAlarmFuzz.cpp.
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLAlarm/AlarmLamps.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLAlarm)
