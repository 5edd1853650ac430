# Compiles game-style sources with the game library's flags (the fence.* tests run it).
#   cmake -DCXX=<compiler> -DFLAGS=<flags joined by '|'> -DIMPLICIT_INCLUDES=<dirs joined by '|'>
#         -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch> [-DHEADER=<third-party header>]
#         -P check_game_fence.cmake
# Without HEADER: a source including every engine header a game file may include must compile.
# With HEADER: a small game file must compile, and the same file including HEADER must be refused
# with the poison message, so the refusal cannot come from anything but the fence.

string(REPLACE "|" ";" flags "${FLAGS}")
list(FILTER flags EXCLUDE REGEX "^$")
# The build leaves the compiler's own include folders off its command line; so do we, as naming
# them with -I breaks the standard library's #include_next.
string(REPLACE "|" ";" implicit "${IMPLICIT_INCLUDES}")
foreach(dir ${implicit})
  list(REMOVE_ITEM flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")

# Compiles `text` as WORK_DIR/<name>.cpp; sets <name>_result and <name>_output.
function(compile_probe name text)
  set(source "${WORK_DIR}/${name}.cpp")
  file(WRITE "${source}" "${text}")
  execute_process(COMMAND "${CXX}" ${flags} -fsyntax-only "${source}"
                  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  set(${name}_result "${result}" PARENT_SCOPE)
  set(${name}_output "${output}" PARENT_SCOPE)
endfunction()

set(body "namespace probe { int Answer() { return 42; } }  // namespace probe\n")

if(NOT HEADER)
  # *_impl.h files are private to their folder's sources and may name the library they wrap.
  file(GLOB_RECURSE headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/engine/*.h")
  list(FILTER headers EXCLUDE REGEX "_impl\\.h$")
  list(LENGTH headers count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no engine headers under ${SOURCE_DIR}/engine")
  endif()
  set(text "")
  foreach(header ${headers})
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  compile_probe(engine_headers "${text}${body}")
  if(NOT engine_headers_result EQUAL 0)
    message(FATAL_ERROR "a game file including the engine's headers does not compile:\n${engine_headers_output}")
  endif()
  message(STATUS "a game file compiles with all ${count} engine headers")
  return()
endif()

string(MAKE_C_IDENTIFIER "${HEADER}" name)
set(game_file "// A game file.\n#include \"engine/core/xml.h\"\n")
compile_probe(${name}_clean "${game_file}${body}")
if(NOT ${name}_clean_result EQUAL 0)
  message(FATAL_ERROR "the game file does not compile even without <${HEADER}>:\n${${name}_clean_output}")
endif()
compile_probe(${name} "${game_file}#include <${HEADER}>\n${body}")
if(${name}_result EQUAL 0)
  message(FATAL_ERROR "a game file including <${HEADER}> compiled: the fence lets it through")
endif()
# GCC says "attempt to use poisoned", clang "attempt to use a poisoned identifier".
string(REGEX MATCH "[^\n]*attempt to use (a )?poisoned[^\n]*" poisoned "${${name}_output}")
if(NOT poisoned)
  message(FATAL_ERROR "<${HEADER}> was refused, but not by the fence:\n${${name}_output}")
endif()
message(STATUS "<${HEADER}> refused: ${poisoned}")
