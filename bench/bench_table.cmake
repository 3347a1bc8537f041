# Table view: scrolling page by page through 10,000 rows, made, reused, laid out and painted offscreen.
if(NOT ONDRIX_BUILD_APP)
  return()
endif()
add_executable(bench_table ${CMAKE_CURRENT_LIST_DIR}/bench_table.cpp)
target_compile_options(bench_table PRIVATE ${ONDRIX_WARNINGS})
target_link_libraries(bench_table PRIVATE AppKitQt benchmark::benchmark)
