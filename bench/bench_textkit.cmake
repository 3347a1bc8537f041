# Text stack: viewport layout of a large document and relayout after one edit.
if(TARGET TextKit)
  add_executable(bench_textkit ${CMAKE_CURRENT_LIST_DIR}/bench_textkit.cpp)
  target_compile_options(bench_textkit PRIVATE ${ONDRIX_WARNINGS})
  target_link_libraries(bench_textkit PRIVATE TextKit benchmark::benchmark)
endif()
