if(PROJECT_SANITIZE)
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# Environment every test runs in: sanitizer settings, and a registry of the build's own so
# that no test ever writes the user's registry.
# intercept_tls_get_addr=0: GCC 12's leak checker can take a thread's dynamic TLS block for one
# with an old glibc header and read a wild range from it; its tracer then crashes at exit.
set(PROJECT_TEST_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0:intercept_tls_get_addr=0"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "PLATFORM_REGISTRY=${CMAKE_BINARY_DIR}/test-home/registry"
  "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data"
  "GSETTINGS_BACKEND=memory"
  "NO_AT_BRIDGE=1"
)
