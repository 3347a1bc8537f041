# ondrix_module(<name> [ROOT <dir>] [DEPENDS <targets>...] [TEST_DEPENDS <targets>...])
#
# Declares one library module. Its sources are every .cpp under <dir>/Sources
# (ROOT defaults to the calling folder; SOURCES_DIR may name another folder, such as
# the root itself); its headers are included as <name>/Header.h through a generated
# include folder that maps <name> to that folder.
# Tests are every .cpp under <dir>/Tests, built into <name>Tests (see ondrix_tests).
set(ONDRIX_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${ONDRIX_INCLUDE_ROOT})

set(ONDRIX_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

function(ondrix_module name)
  cmake_parse_arguments(M "" "ROOT;SOURCES_DIR" "DEPENDS;TEST_DEPENDS" ${ARGN})
  if(NOT M_ROOT)
    set(M_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT M_SOURCES_DIR)
    set(M_SOURCES_DIR ${M_ROOT}/Sources)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_SOURCES_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${M_SOURCES_DIR}/*.h)
  # A module whose sources sit at its root (OndrixKit) keeps its tests out of the library.
  list(FILTER sources EXCLUDE REGEX "^${M_ROOT}/Tests/")
  list(FILTER headers EXCLUDE REGEX "^${M_ROOT}/Tests/")
  if(NOT IS_SYMLINK ${ONDRIX_INCLUDE_ROOT}/${name})
    file(CREATE_LINK ${M_SOURCES_DIR} ${ONDRIX_INCLUDE_ROOT}/${name} SYMBOLIC)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${ONDRIX_INCLUDE_ROOT})
    target_compile_options(${name} PRIVATE ${ONDRIX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${M_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ONDRIX_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${M_DEPENDS})
  endif()

  ondrix_tests(${name}Tests DIR ${M_ROOT}/Tests DEPENDS ${name} ${M_TEST_DEPENDS})
endfunction()

# ondrix_tests(<target> DIR <dir> [DEPENDS <targets>...])
#
# A GoogleTest executable of every .cpp under <dir>, registered with gtest_discover_tests; nothing when
# <dir> holds no tests.
function(ondrix_tests target)
  cmake_parse_arguments(T "" "DIR" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests})
  target_compile_options(${target} PRIVATE ${ONDRIX_WARNINGS})
  target_include_directories(${target} PRIVATE ${T_DIR})
  target_link_libraries(${target} PRIVATE ${T_DEPENDS} OndrixTestSupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    ONDRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ONDRIX_TEST_DIR="${T_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${T_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()

# ondrix_swift_parse_test(<name> SOURCES <files>... DEPENDS <targets>...)
#
# A test executable whose tests run `swiftc -parse` over generated code; its
# tests carry the CTest label "swift-parse".
function(ondrix_swift_parse_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${ONDRIX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_DEPENDS} OndrixTestSupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ONDRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS swift-parse ENVIRONMENT "LC_ALL=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()

# ondrix_executable(<name> SOURCES <files>... [DEPENDS <targets>...])
#
# A program built from the given sources with the project's warnings; it lands in the
# calling folder's build folder (build/tools/<name>/<name> for a tool).
function(ondrix_executable name)
  cmake_parse_arguments(E "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_compile_options(${name} PRIVATE ${ONDRIX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${E_DEPENDS})
endfunction()

# ondrix_write_linked_packages(<target> <file>)
#
# Writes the outside libraries that <target> links, directly or through our own libraries, one name a line
# (imported targets such as Qt6::Widgets, plain names such as dl), sorted. Call it once every target exists
# (deferred to the end of the top folder).
function(ondrix_write_linked_packages target file)
  set(seen)
  set(packages)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR item MATCHES "^\\$<" OR item MATCHES "^-")
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      list(APPEND packages ${item})
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      list(APPEND packages ${item})
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(links ${item} LINK_LIBRARIES)
    else()
      get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    endif()
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  list(JOIN packages "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()
