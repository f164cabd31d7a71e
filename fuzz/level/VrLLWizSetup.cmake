# The level setup wizard's rules, for their entry VrLLWizSetupFuzz.cpp (tag 'U'); the family's
# requests come in with the setup page's wiring.
list(APPEND fuzz_sources ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz/rules/SetupRules.cpp)
list(APPEND fuzz_includes ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz)
