# File-system outline: reloading a folder of 10,000 files and scrolling it page by page, offscreen.
if(NOT ONDRIX_BUILD_APP)
  return()
endif()
add_executable(bench_fsoutline ${CMAKE_CURRENT_LIST_DIR}/bench_fsoutline.cpp)
target_compile_options(bench_fsoutline PRIVATE ${ONDRIX_WARNINGS})
target_link_libraries(bench_fsoutline PRIVATE vynUIReusable benchmark::benchmark)
