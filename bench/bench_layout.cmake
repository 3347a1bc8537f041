# Layout engine: first layout, window resizes and constant changes over a few hundred views.
add_executable(bench_layout ${CMAKE_CURRENT_LIST_DIR}/bench_layout.cpp)
target_include_directories(bench_layout PRIVATE ${CMAKE_SOURCE_DIR}/platform/AppKit/Tests)
target_compile_options(bench_layout PRIVATE ${ONDRIX_WARNINGS})
target_link_libraries(bench_layout PRIVATE AppKit benchmark::benchmark benchmark::benchmark_main)
