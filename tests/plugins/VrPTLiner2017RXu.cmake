# The linearisation table pages: their rules compiled into the logic test, both builds' modules
# loaded from the program folder by the page and layout tests.
set(liner_dir ${CMAKE_SOURCE_DIR}/plugins/pressure/VrPTLiner2017RXu)
if(TARGET plugins_liner_rules_test)
  target_sources(plugins_liner_rules_test PRIVATE ${liner_dir}/LinerRules.cpp)
  target_include_directories(plugins_liner_rules_test PRIVATE ${liner_dir})
endif()
foreach(test plugins_liner_page_test plugins_liner_layout_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
    add_dependencies(${test} Common VrPTLiner2017RXu VrPTLiner2017RXuMultiChannel)
  endif()
endforeach()
