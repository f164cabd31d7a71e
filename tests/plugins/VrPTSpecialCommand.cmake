# The pressure special commands page in its two builds: its logic sources in the logic test, both
# modules (and the pages the host loads beside them) for the page tests against the simulated loop.
set(pt_special_dir ${CMAKE_SOURCE_DIR}/plugins/pressure/VrPTSpecialCommand)
if(TARGET plugins_pt_special_logic_test)
  target_sources(plugins_pt_special_logic_test PRIVATE ${pt_special_dir}/PTSpecInput.cpp ${pt_special_dir}/PTSpecView.cpp
                 ${pt_special_dir}/PTSpecTemplate.cpp)
  target_include_directories(plugins_pt_special_logic_test PRIVATE ${pt_special_dir})
endif()
foreach(test plugins_pt_special_page_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
    target_include_directories(${test} PRIVATE ${pt_special_dir})
    add_dependencies(${test} Common VrNodeTable VrLoopSweep VrPTSpecialCommand VrPTSpecialCommandModified)
  endif()
endforeach()
