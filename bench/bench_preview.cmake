# The preview models over large storyboards: every node located in every generated file, and the status walk.
if(TARGET OndrixAppUI)
  add_executable(bench_preview ${CMAKE_CURRENT_LIST_DIR}/PreviewBenchmark.cpp)
  target_compile_options(bench_preview PRIVATE ${ONDRIX_WARNINGS})
  target_compile_definitions(bench_preview PRIVATE ONDRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(bench_preview PRIVATE OndrixAppUI OndrixGenerate benchmark::benchmark)
endif()
