# The level wizard page: its rules compiled into the logic test, its module loaded from the program
# folder by the page test.
set(ll_wiz_dir ${CMAKE_SOURCE_DIR}/plugins/level/VrLLWiz)
if(TARGET plugins_level_wizard_logic_test)
  target_sources(plugins_level_wizard_logic_test PRIVATE ${ll_wiz_dir}/rules/CalibrationRules.cpp
                 ${ll_wiz_dir}/rules/WeightCalData.cpp)
  target_include_directories(plugins_level_wizard_logic_test PRIVATE ${ll_wiz_dir})
endif()
if(TARGET plugins_level_wizard_page_test)
  target_compile_definitions(plugins_level_wizard_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_wizard_page_test PRIVATE ${ll_wiz_dir})
  add_dependencies(plugins_level_wizard_page_test Common VrLLWiz)
endif()
if(TARGET plugins_level_wizard_layout_test)
  target_compile_definitions(plugins_level_wizard_layout_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_level_wizard_layout_test PRIVATE ${ll_wiz_dir})
  add_dependencies(plugins_level_wizard_layout_test Common VrLLWiz)
endif()
