# The fuzz build: a second build folder configured with clang and -DROMANEIO_FUZZ=ON (scripts/fuzz.sh),
# where everything is compiled with AddressSanitizer and UndefinedBehaviorSanitizer and instrumented
# for libFuzzer. The ordinary build never sees these flags.
option(ROMANEIO_FUZZ "Build the libFuzzer targets (clang only), with the sanitizers" OFF)
if(ROMANEIO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ROMANEIO_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
