# The wireless network page: its logic sources in the logic test, its module (and the pages the
# host loads beside it) for the page test against the simulated loop.
set(mesh_net_dir ${CMAKE_SOURCE_DIR}/plugins/general/VrMeshNet)
if(TARGET plugins_mesh_net_logic_test)
  target_sources(plugins_mesh_net_logic_test PRIVATE ${mesh_net_dir}/MeshNetInput.cpp)
  target_include_directories(plugins_mesh_net_logic_test PRIVATE ${mesh_net_dir})
endif()
if(TARGET plugins_mesh_net_page_test)
  target_compile_definitions(plugins_mesh_net_page_test PRIVATE TALVIK_PLUGIN_MODULE_DIR="${TALVIK_PROGRAM_DIR}")
  target_include_directories(plugins_mesh_net_page_test PRIVATE ${mesh_net_dir})
  add_dependencies(plugins_mesh_net_page_test VrMeshNet Common VrNodeTable VrLoopSweep)
endif()
