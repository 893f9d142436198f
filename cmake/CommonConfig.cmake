# Compile settings every target of the project shares.
add_library(tavrin_common INTERFACE)
target_compile_features(tavrin_common INTERFACE cxx_std_20)
target_compile_options(tavrin_common INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(tavrin_common INTERFACE
  QT_NO_FOREACH
  QT_NO_URL_CAST_FROM_STRING
  QT_DISABLE_DEPRECATED_BEFORE=0x060000
  TAVRIN_RELEASE_DATE="${TAVRIN_RELEASE_DATE}"
  TAVRIN_APP_ID="${TAVRIN_APP_ID}")

# Debian's hardening: checked string and memory calls, and a relocation table made read-only
# before the program starts (lintian's hardening-no-fortify-functions, hardening-no-bindnow).
option(TAVRIN_HARDENING "Build with the distribution's hardening flags" ON)
if(TAVRIN_HARDENING AND NOT TAVRIN_FUZZ)
  target_compile_definitions(tavrin_common INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(tavrin_common INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

# Sanitizers apply to every target built after this point: programs, libraries, tests, fakes.
# Any finding ends the program (no recovery), so a test that trips one fails.
if(TAVRIN_SANITIZE OR TAVRIN_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TAVRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVRIN_FUZZ needs clang (CXX=clang++)")
  endif()
  # Coverage feedback for libFuzzer in our code; the fuzz programs link the fuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every folder below src/core with sources is one static library, named after its path
# (src/core/media -> core_media), so a subsystem builds and tests
# against only what it depends on.
# tavrin_core_library(folder [core libraries it builds on...] [LIBS outside libraries...])
function(tavrin_core_library dir)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS")
  string(REPLACE "/" "_" name "core_${dir}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    set(scope PUBLIC)
    file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    add_library(${name} STATIC ${all})
  else()
    # Nothing built here yet: headers only.
    set(scope INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} tavrin_common Qt6::Core)
  foreach(dep IN LISTS arg_UNPARSED_ARGUMENTS)
    target_link_libraries(${name} ${scope} core_${dep})
  endforeach()
  if(arg_LIBS)
    target_link_libraries(${name} ${scope} ${arg_LIBS})
  endif()
endfunction()
