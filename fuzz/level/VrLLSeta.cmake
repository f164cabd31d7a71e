# The level setup page's pure logic, for its entry VrLLSetaFuzz.cpp.
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSeta/SetupInput.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSeta/SetupView.cpp ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/LevelRequests.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLSeta)
