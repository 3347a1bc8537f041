# Plain text view: a large XML text with stored and temporary attributes set, painted first and scrolled to its end.
if(TARGET AppKitQt)
  add_executable(bench_textview ${CMAKE_CURRENT_LIST_DIR}/bench_textview.cpp)
  target_compile_options(bench_textview PRIVATE ${ONDRIX_WARNINGS})
  target_link_libraries(bench_textview PRIVATE AppKitQt benchmark::benchmark)
endif()
