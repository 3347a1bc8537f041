# Position conversions over multi-megabyte texts: index build and in-order conversions between modes.
add_executable(bench_text ${CMAKE_CURRENT_LIST_DIR}/bench_text.cpp)
target_link_libraries(bench_text PRIVATE vynFoundationTypes benchmark::benchmark)
target_compile_options(bench_text PRIVATE ${ONDRIX_WARNINGS})
