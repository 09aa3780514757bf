# Built next to the test binary, which loads it from its own folder as the host loads outside libraries.
# (A .c source, so the test executable's *.cpp glob does not take it in.)
add_library(fake_runtime SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_runtime/fake_runtime.c)
set_target_properties(fake_runtime PROPERTIES PREFIX "lib" OUTPUT_NAME "fake_runtime")
if(TARGET test_platform_net)
  add_dependencies(test_platform_net fake_runtime)
endif()

# Debian's cpp-httplib is a compiled library, not header-only: the loopback fixtures need it linked.
find_library(CPPHTTPLIB_LIBRARY cpp-httplib REQUIRED)
get_target_property(_support_type romaneio_testsupport TYPE)
if(_support_type STREQUAL "STATIC_LIBRARY")
  target_link_libraries(romaneio_testsupport PUBLIC ${CPPHTTPLIB_LIBRARY})
endif()
