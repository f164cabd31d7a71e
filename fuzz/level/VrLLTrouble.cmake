# The level troubleshooting page's pure logic, for its entry VrLLTroubleFuzz.cpp (tag 'T').
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLTrouble/TroubleLogic.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/LevelRequests.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/RequestList.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/WriteCounters.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLTrouble)
