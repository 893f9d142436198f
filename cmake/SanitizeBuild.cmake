# Initial cache of the sanitizer build (cmake -C): scripts/test-sanitized.sh.
set(TAVRIN_SANITIZE ON CACHE BOOL "")
set(TAVRIN_BUILD_BENCH OFF CACHE BOOL "")
# -O1 with line tables only: readable reports at a fraction of a full debug build's time.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG" CACHE STRING "")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG" CACHE STRING "")
# The sanitizers check memory calls themselves; the fortified ones would only hide them.
set(TAVRIN_HARDENING OFF CACHE BOOL "")
