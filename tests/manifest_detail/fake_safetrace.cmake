# The traceability library's stand-ins, built next to the test binary; each test copies the one it needs
# into a folder of its own under the library's file name. (.c sources, so the test's *.cpp glob skips them.)
add_library(fake_safetrace SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_safetrace/fake_safetrace.c)
add_library(fake_safetrace_sem_envio SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_safetrace/fake_safetrace_sem_envio.c)
if(TARGET test_manifest_detail)
  add_dependencies(test_manifest_detail fake_safetrace fake_safetrace_sem_envio)
endif()
