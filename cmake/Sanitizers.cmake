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
endif()
if(KIVORA_FUZZ AND KIVORA_FUZZ_COVERAGE)
  # Coverage for the fuzzer in every library the targets link; the fuzzer's own main only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
