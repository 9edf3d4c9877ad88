# Optional instrumented builds (scripts/test configures a second build folder with both on).
option(KIVORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KIVORA_FUZZ "Instrument for libFuzzer and build the fuzz targets (tests/fuzz)" OFF)

if(KIVORA_SANITIZE)
  # clang 14's "function" check does not compile coroutines.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()
if(KIVORA_FUZZ)
  # Coverage for the fuzzer in every library the targets link; the fuzzer's own main only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
