# The level factory tool's pure logic, for its entry VrLLFactoryFuzz.cpp (tag 'F').
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLFactory/FactoryLogic.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/LevelRequests.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/RequestList.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLFactory)
