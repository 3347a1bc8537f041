# Whole conversions of large storyboards made from corpus scenes, at two sizes, beside a bare libxml2 SAX pass.
find_package(LibXml2 REQUIRED)
add_executable(bench_converter ${CMAKE_CURRENT_LIST_DIR}/ConverterBenchmark.cpp)
target_compile_options(bench_converter PRIVATE ${ONDRIX_WARNINGS})
target_compile_definitions(bench_converter PRIVATE ONDRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(bench_converter PRIVATE OndrixGenerate OndrixKit LibXml2::LibXml2 benchmark::benchmark)
