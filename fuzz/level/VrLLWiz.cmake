# The level wizards' rules, for their entry VrLLWizFuzz.cpp (tag 'W').
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz/rules/CalibrationRules.cpp
     ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz/rules/WeightCalData.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz)
