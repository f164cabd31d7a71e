# The level alarm settings page's pure logic, for its entry VrLLSetbFuzz.cpp (the family's
# requests come in with the setup page's wiring).
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSetb/AlarmSetInput.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSetb/AlarmSetView.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSetb)
