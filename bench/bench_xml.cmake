# Reading a generated multi-megabyte storyboard: the located node tree against a bare libxml2 SAX pass.
find_package(LibXml2 REQUIRED)
add_executable(bench_xml ${CMAKE_CURRENT_LIST_DIR}/XMLReaderBenchmark.cpp)
target_compile_options(bench_xml PRIVATE ${ONDRIX_WARNINGS})
target_link_libraries(bench_xml PRIVATE vynFoundationTypes Foundation LibXml2::LibXml2 benchmark::benchmark)
