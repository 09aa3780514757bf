# romaneio_library(NAME DIR [DEPS ...]): a static library of every source below DIR.
# New files are picked up at the next build (CONFIGURE_DEPENDS), so a folder's owner only adds files.
function(romaneio_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.c)
  list(FILTER _srcs INCLUDE REGEX "\\.(cpp|c)$")
  if(_srcs)
    file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.c)
    add_library(${name} STATIC ${_all})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder nobody has filled yet still gives a target others can name.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# romaneio_test(NAME DIR DEPS ...): one GoogleTest executable of every test source below DIR, registered with CTest.
function(romaneio_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock)
  target_compile_definitions(${name} PRIVATE TEST_GOLDEN_DIR="${dir}/golden")  # tests/support/Golden.h
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# romaneio_warnings_as_errors(): warnings are errors for the targets of this folder and below.
macro(romaneio_warnings_as_errors)
  if(ROMANEIO_WERROR)
    add_compile_options(-Werror)
  endif()
endmacro()
