# Sourced by the scripts that run a sanitizer build (ROMANEIO_SANITIZE=ON): any finding stops the program
# with a report; what Qt, fontconfig and the system libraries leak at exit is in the suppressions file.
_supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitizer-suppressions.txt"
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=0"
export LSAN_OPTIONS="suppressions=$_supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
unset _supp
