# The setup wizard's compensation table rules, for their entry VrLLWizTablesFuzz.cpp (tag 'G').
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz/rules/CompensationTables.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/LevelCommands/LevelRequests.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz)
