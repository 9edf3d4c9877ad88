# Optional instrumented builds (scripts/test configures a second build folder with both on).
option(KIVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KIVORA_FUZZ "Build the fuzz targets (tests/fuzz)" OFF)
# The coverage that guides a long fuzzing run (scripts/fuzz, in its own folder): in every library it costs a third
# more compile time and slows every test, while ctest's short runs from the seeds need none of it.
option(KIVORA_FUZZ_COVERAGE "Instrument every library for the fuzzer's coverage guidance" OFF)

if(KIVORA_SANITIZE)
  # clang 14's "function" check does not compile coroutines.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
  # The sanitizers' options for every test ctest runs, so a plain `ctest` in the build folder gives what
  # scripts/test gives: leaks detected, the system libraries' known leaks suppressed, undefined behaviour fatal.
  set(KIVORA_SANITIZER_TEST_ENV
    "ASAN_OPTIONS=set:detect_leaks=1"
    "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=set:halt_on_error=1:print_stacktrace=1")
endif()

# kivora_sanitizer_env(<test>...): the instrumented build's sanitizer options as the tests' environment (kept
# apart from ENVIRONMENT, which the tests set for themselves).
function(kivora_sanitizer_env)
  if(KIVORA_SANITIZE)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${KIVORA_SANITIZER_TEST_ENV})
  endif()
endfunction()
if(KIVORA_FUZZ AND KIVORA_FUZZ_COVERAGE)
  # Coverage for the fuzzer in every library the targets link; the fuzzer's own main only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
