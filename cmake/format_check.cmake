# The test "format": every C++ source and header of the code folders must be as clang-format
# (the committed .clang-format) would write it. It only reads; `clang-format -i FILE` fixes.
#
# Included from the top CMakeLists.txt it adds the test; the test runs this same file as a
# script (cmake -P), which globs the files anew, so a new file is checked without a
# configure.
set(format_check_dirs src tests tools bench fuzz)
set(format_check_globs *.cpp *.cc *.h *.hpp)

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(PIBBET_CLANG_FORMAT clang-format)
  add_test(NAME format
           COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${PIBBET_CLANG_FORMAT}
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is not installed (scripts/install-deps installs it)")
endif()

set(files)
foreach(dir ${format_check_dirs})
  foreach(glob ${format_check_globs})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/${glob})
    list(APPEND files ${found})
  endforeach()
endforeach()
list(SORT files)

# One run over every file; each file that would change reports its first place only, as
# "FILE:LINE:COL: error: ...".
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --ferror-limit=1 ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE status
                ERROR_VARIABLE report)
if(status EQUAL 0)
  list(LENGTH files count)
  message(STATUS "${count} files are formatted")
  return()
endif()

# The match stops short of the "[-Wclang-format-violations]" tag: an open bracket in a list
# item glues the rest of the list into it.
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error:" hits "${report}")
set(unformatted)
foreach(hit ${hits})
  string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${hit}")
  list(APPEND unformatted ${file})
endforeach()
list(REMOVE_DUPLICATES unformatted)
if(NOT unformatted)
  message(FATAL_ERROR "clang-format failed:\n${report}")
endif()
list(LENGTH unformatted count)
list(JOIN unformatted "\n  " listing)
message(FATAL_ERROR "${count} files are not formatted (clang-format -i FILE fixes one):\n  ${listing}")
