# The README's tabs of each demo device, checked against what the program shows for the demo loop
# with every plug-in of the build in its program folder.
if(TARGET plugins_readme_tabs_test)
  get_property(plugin_modules GLOBAL PROPERTY TALVIK_PLUGIN_MODULES)
  target_compile_definitions(plugins_readme_tabs_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}"
                             TALVIK_README="${CMAKE_SOURCE_DIR}/README.md")
  add_dependencies(plugins_readme_tabs_test ${plugin_modules})
endif()
