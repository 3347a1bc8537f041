# The report window with 13 to 5,000 problems (fitting size, first layout, shown) and a live resize of it, and
# the first opening of the other windows built from stack views, and a hand-over of many paths that do not exist.
# Run with QT_QPA_PLATFORM=offscreen.
if(TARGET OndrixAppUI)
  add_executable(bench_windows ${CMAKE_CURRENT_LIST_DIR}/WindowsBenchmark.cpp)
  add_dependencies(bench_windows OndrixAppBundle)
  target_compile_options(bench_windows PRIVATE ${ONDRIX_WARNINGS})
  target_compile_definitions(bench_windows PRIVATE ONDRIX_APP_BUNDLE_DIR="${CMAKE_BINARY_DIR}/OndrixApp/Main")
  target_link_libraries(bench_windows PRIVATE OndrixAppUI OndrixGenerate benchmark::benchmark)
endif()
