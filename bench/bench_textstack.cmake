# Base text-stack view: scroll steps over a large document in a real scroll view.
if(TARGET vynTextUI)
  add_executable(bench_textstack ${CMAKE_CURRENT_LIST_DIR}/bench_textstack.cpp)
  target_compile_options(bench_textstack PRIVATE ${ONDRIX_WARNINGS})
  target_link_libraries(bench_textstack PRIVATE vynTextUI benchmark::benchmark)
endif()
