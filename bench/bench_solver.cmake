# The layout solver alone: a tableau shaped like a long list of rows, solved, changed and asked about.
add_executable(bench_solver ${CMAKE_CURRENT_LIST_DIR}/bench_solver.cpp)
target_compile_options(bench_solver PRIVATE ${ONDRIX_WARNINGS})
target_link_libraries(bench_solver PRIVATE LayoutSolver benchmark::benchmark benchmark::benchmark_main)
