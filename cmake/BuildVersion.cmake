# The version a build carries, in --version, About, the package and the metainfo.
#
# A release is the project's version as it stands: HEAD tagged v<version>, or configured with
# -DTAVRIN_RELEASE=ON. A build between releases sorts after the release and before the next
# (dpkg and AppStream alike): <version>+git<commits since the version was set>.<hash>. With no
# git, outside a clone, or in a clone too shallow to count, the plain version.
#
# Script mode prints a version, for tests and packaging scripts:
#   cmake -DBASE=1.9.1 -DCOUNT=12 -DHASH=abc1234 [-DTAGGED=ON] -P cmake/BuildVersion.cmake
#   cmake -DSOURCE_DIR=/path/to/clone -DBASE=1.9.1 -P cmake/BuildVersion.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The version from its parts; an empty count or hash means nothing could be counted.
function(tavrin_version_from base count hash tagged out)
  if(tagged OR "${count}" STREQUAL "" OR "${hash}" STREQUAL "")
    set(${out} "${base}" PARENT_SCOPE)
  else()
    set(${out} "${base}+git${count}.${hash}" PARENT_SCOPE)
  endif()
endfunction()

# The version of the clone at source_dir whose project version is base.
function(tavrin_git_version source_dir base out)
  set(${out} "${base}" PARENT_SCOPE)
  find_program(git_program git)
  if(NOT git_program OR NOT EXISTS "${source_dir}/.git")
    return()
  endif()
  macro(git_out var)
    execute_process(COMMAND ${git_program} -C ${source_dir} ${ARGN}
                    OUTPUT_VARIABLE ${var} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      set(${var} "")
    endif()
  endmacro()
  git_out(tags tag --points-at HEAD)
  string(REPLACE "\n" ";" tags "${tags}")
  if("v${base}" IN_LIST tags)
    return()
  endif()
  git_out(shallow rev-parse --is-shallow-repository)
  if(NOT shallow STREQUAL "false")
    return()   # a shallow clone cannot count the commits since the version was set
  endif()
  # The commit that set the version: the one whose project() line first named it.
  git_out(since log -1 --format=%H "-Sproject(Tavrin VERSION ${base} " -- CMakeLists.txt)
  set(count "")
  if(since)
    git_out(count rev-list --count ${since}..HEAD)
  endif()
  git_out(hash rev-parse --short=7 HEAD)
  tavrin_version_from("${base}" "${count}" "${hash}" OFF version)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED SOURCE_DIR)
    tavrin_git_version("${SOURCE_DIR}" "${BASE}" version)
  else()
    tavrin_version_from("${BASE}" "${COUNT}" "${HASH}" "${TAGGED}" version)
  endif()
  message("${version}")
endif()
