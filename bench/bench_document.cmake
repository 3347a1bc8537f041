# The document window over a 3 MB storyboard: from a reload to the first Swift tab with its attributes applied,
# and to the XML pane fully coloured. Run with QT_QPA_PLATFORM=offscreen. The bundle folder is the one OndrixApp makes.
if(TARGET OndrixAppUI)
  add_executable(bench_document ${CMAKE_CURRENT_LIST_DIR}/DocumentWindowBenchmark.cpp)
  add_dependencies(bench_document OndrixAppBundle)
  target_compile_options(bench_document PRIVATE ${ONDRIX_WARNINGS})
  target_compile_definitions(bench_document PRIVATE ONDRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ONDRIX_APP_BUNDLE_DIR="${CMAKE_BINARY_DIR}/OndrixApp/Main")
  target_link_libraries(bench_document PRIVATE OndrixAppUI OndrixGenerate benchmark::benchmark)
endif()
