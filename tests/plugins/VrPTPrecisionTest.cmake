# The precision test page: its logic and report writer compiled into the logic and report tests,
# its module and the report templates taken from the program folder by the page tests.
set(precision_dir ${CMAKE_SOURCE_DIR}/plugins/pressure/VrPTPrecisionTest)
file(GLOB precision_report_sources CONFIGURE_DEPENDS ${precision_dir}/report/*.cpp)
set(precision_logic ${precision_dir}/PrecisionPoints.cpp ${precision_dir}/ReportCells.cpp ${precision_dir}/ReportFile.cpp
    ${precision_dir}/SheetLayout.cpp ${precision_dir}/SheetPainter.cpp ${precision_report_sources})
foreach(test plugins_precision_logic_test plugins_precision_report_test)
  if(TARGET ${test})
    target_sources(${test} PRIVATE ${precision_logic})
    target_include_directories(${test} PRIVATE ${precision_dir})
    target_link_libraries(${test} PRIVATE PkgConfig::LIBZIP XercesC::XercesC)
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}"
      TALVIK_REPORT_CHECK="${CMAKE_CURRENT_SOURCE_DIR}/precision_report_check.py")
    add_dependencies(${test} ReportTemplates)
  endif()
endforeach()
if(TARGET plugins_precision_grid_test)
  target_link_libraries(plugins_precision_grid_test PRIVATE Qt6::Test)
endif()
foreach(test plugins_precision_page_test plugins_precision_layout_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}"
      TALVIK_REPORT_CHECK="${CMAKE_CURRENT_SOURCE_DIR}/precision_report_check.py")
    target_sources(${test} PRIVATE ${precision_dir}/PrecisionPoints.cpp)
    target_include_directories(${test} PRIVATE ${precision_dir})
    target_link_libraries(${test} PRIVATE Qt6::PrintSupport)
    add_dependencies(${test} Common VrPTPrecisionTest ReportTemplates)
  endif()
endforeach()
