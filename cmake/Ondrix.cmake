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

# Lean debug information, for builds nobody debugs (scripts/test turns it on under CI): line tables only in the
# libraries and programs, which keeps backtraces and sanitizer reports to file and line, and none in the tests'
# own code, which is built at -O1 as well (what the tests run is the libraries' code, optimised as ever). Full
# debug information was a quarter of a file's compile time. Local builds keep it.
option(ONDRIX_LEAN_DEBUG_INFO "Line tables only in the libraries, no debug information in the tests' own code" OFF)
set(ONDRIX_TEST_OPTIONS)
if(ONDRIX_LEAN_DEBUG_INFO)
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
  set(ONDRIX_TEST_OPTIONS -g0 -O1)
endif()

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
# <dir> holds no tests. A subfolder of <dir> with a CMakeLists.txt of its own is another test executable of
# the module (Tests/<Name>/), declared in that file: its sources are left out here.
function(ondrix_tests target)
  cmake_parse_arguments(T "" "DIR" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  file(GLOB executableLists CONFIGURE_DEPENDS ${T_DIR}/*/CMakeLists.txt)
  foreach(executableList ${executableLists})
    cmake_path(GET executableList PARENT_PATH executableDir)
    set(kept)
    foreach(test ${tests})
      cmake_path(IS_PREFIX executableDir ${test} inside)
      if(NOT inside)
        list(APPEND kept ${test})
      endif()
    endforeach()
    set(tests ${kept})
  endforeach()
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests})
  target_compile_options(${target} PRIVATE ${ONDRIX_WARNINGS} ${ONDRIX_TEST_OPTIONS})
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
  target_compile_options(${name} PRIVATE ${ONDRIX_WARNINGS} ${ONDRIX_TEST_OPTIONS})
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

# Precompiled headers.
#
# Nearly every translation unit parses the same standard headers again, a test also GoogleTest, a UI file also
# Qt's; that parsing was most of a test file's compile time. Targets whose compile flags agree on what a
# precompiled header depends on share one: once every target exists, each C++ target of the project is given
# the header of its kind (the standard library; Qt's core, GUI, Widgets and Network headers where it links
# them; GoogleTest where it links it; the platform's views where it links the Qt-backed AppKit), built once by
# a host target of that kind.
#
# GCC takes a precompiled header only where the macros defined before it match (for the macros it saw),
# as do -fPIC, the debug information and the options; a mismatch is no error, only a -Winvalid-pch warning and
# the headers parsed as usual. The host therefore carries the target's own options and every usage
# requirement of its link closure except those no header here looks at: Qt's QT_<MODULE>_LIB markers, the
# test-case folders of Qt Test (one per target), and our own ONDRIX_ definitions.

set(ONDRIX_PCH_STD
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint> <cstring>
  <filesystem> <functional> <iomanip> <iterator> <limits> <list> <map> <memory> <mutex> <numeric> <optional>
  <set> <span> <sstream> <string> <string_view> <tuple> <unordered_map> <unordered_set> <utility> <variant>
  <vector>)
set(ONDRIX_PCH_Qt6_Core <QtCore/QObject> <QtCore/QPointer> <QtCore/QString> <QtCore/QList> <QtCore/QRect>
  <QtCore/QSize> <QtCore/QVariant> <QtCore/QUrl> <QtCore/QDir> <QtCore/QEvent> <QtCore/QDebug>)
set(ONDRIX_PCH_Qt6_Gui <QtGui/QColor> <QtGui/QImage> <QtGui/QTransform> <QtGui/QPainter>
  <QtGui/QPainterPath>)
set(ONDRIX_PCH_Qt6_Widgets <QtWidgets/QWidget> <QtWidgets/QApplication>)
set(ONDRIX_PCH_Qt6_Network <QtNetwork/QNetworkAccessManager> <QtNetwork/QNetworkReply>
  <QtNetwork/QNetworkRequest>)
set(ONDRIX_PCH_GTest_gtest <gtest/gtest.h>)
# The platform's views and controls: nearly every file over the Qt-backed AppKit includes them.
set(ONDRIX_PCH_AppKitQt [["AppKitQt/NSView.h"]] [["AppKitQt/NSControl.h"]])
set(ONDRIX_PCH_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network GTest::gtest AppKitQt)

# Every target defined in <dir> and the folders below it.
function(_ondrix_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _ondrix_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What a precompiled header for <target> depends on: the compile definitions and options of the target and of
# its link closure (less those named above), whether it is position-independent, and the libraries of
# ONDRIX_PCH_LIBRARIES it links.
function(_ondrix_pch_kind target out_definitions out_options out_pic out_libraries)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen)
  set(libraries)
  while(pending)
    list(POP_FRONT pending item)
    # $<LINK_ONLY:...> passes no compile requirements; nor does a plain library name or a linker flag.
    if(item MATCHES "^\\$<" OR item MATCHES "^-" OR NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item IN_LIST ONDRIX_PCH_LIBRARIES)
      list(APPEND libraries ${item})
    endif()
    foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
      get_target_property(value ${item} ${property})
      if(value)
        if(property STREQUAL "INTERFACE_COMPILE_DEFINITIONS")
          list(APPEND definitions ${value})
        else()
          list(APPEND options ${value})
        endif()
      endif()
    endforeach()
    get_target_property(value ${item} INTERFACE_POSITION_INDEPENDENT_CODE)
    if(value)
      set(pic ON)
    endif()
    get_target_property(value ${item} INTERFACE_LINK_LIBRARIES)
    if(value)
      list(APPEND pending ${value})
    endif()
  endwhile()
  list(FILTER definitions EXCLUDE REGEX "^(QT_[A-Z]+_LIB|QT_TESTCASE_[A-Z]+|ONDRIX_[A-Z_]+)(=|$)")
  list(FILTER definitions EXCLUDE REGEX "-NOTFOUND$")
  list(FILTER options EXCLUDE REGEX "-NOTFOUND$")
  list(REMOVE_DUPLICATES definitions)
  list(SORT definitions)
  list(SORT libraries)
  if(NOT pic)
    set(pic OFF)
  endif()
  set(${out_definitions} ${definitions} PARENT_SCOPE)
  set(${out_options} ${options} PARENT_SCOPE)
  set(${out_pic} ${pic} PARENT_SCOPE)
  set(${out_libraries} ${libraries} PARENT_SCOPE)
endfunction()

# Gives every C++ target below the top folder the precompiled header of its kind (see above). Deferred to the
# end of the top folder, when every target and its links exist.
function(ondrix_precompile_headers)
  # The kinds follow GCC's rules for taking a precompiled header; another compiler (clang for the fuzz build)
  # parses the headers as before.
  if(NOT ONDRIX_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  _ondrix_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(stub ${CMAKE_BINARY_DIR}/pch/pch.cpp)
  file(WRITE ${stub} "// The precompiled headers' host: no code of its own.\n")
  set(kinds)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(cxx_sources ${sources})
    list(FILTER cxx_sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(NOT cxx_sources)
      continue()
    endif()
    _ondrix_pch_kind(${target} definitions options pic libraries)
    set(sorted_options ${options})
    list(REMOVE_DUPLICATES sorted_options)
    list(SORT sorted_options)
    string(SHA1 kind "${definitions}|${sorted_options}|${pic}|${libraries}")
    string(SUBSTRING ${kind} 0 12 kind)
    set(host OndrixPch_${kind})
    if(NOT kind IN_LIST kinds)
      list(APPEND kinds ${kind})
      add_library(${host} OBJECT ${stub})
      set(headers ${ONDRIX_PCH_STD})
      foreach(library ${libraries})
        string(REPLACE "::" "_" list_name ONDRIX_PCH_${library})
        list(APPEND headers ${${list_name}})
        get_target_property(imported ${library} IMPORTED)
        if(imported)
          target_include_directories(${host} SYSTEM PRIVATE
            $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
        else()
          target_include_directories(${host} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
        endif()
      endforeach()
      set_target_properties(${host} PROPERTIES
        COMPILE_DEFINITIONS "${definitions}"
        COMPILE_OPTIONS "${options}"
        POSITION_INDEPENDENT_CODE ${pic})
      target_precompile_headers(${host} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
    # C sources (generated ones) take no C++ header.
    set(c_sources ${sources})
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    if(c_sources)
      set_source_files_properties(${c_sources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  list(LENGTH kinds count)
  message(STATUS "Precompiled headers: ${count} kinds")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ondrix_precompile_headers)
