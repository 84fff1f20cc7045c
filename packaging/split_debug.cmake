# Run by CPack between the staging install and the packing (CPACK_PRE_BUILD_SCRIPTS):
# moves the game's debugging information into the vantreval-dbgsym package,
# at /usr/lib/debug/.build-id/<first two digits>/<rest>.debug, where gdb and
# addr2line look for it by the executable's build id, and strips the game the
# way Debian's packages are stripped, with a debug link to that file.
set(staging "${CPACK_TEMPORARY_DIRECTORY}")
set(game "${staging}/game${CPACK_PACKAGING_INSTALL_PREFIX}/libexec/vantreval/vantreval")
if(NOT EXISTS "${game}")
  message(FATAL_ERROR "split_debug: no game at ${game}")
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "split_debug: '${ARGN}' failed: ${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(env LC_ALL=C readelf -n "${game}")
if(NOT output MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "split_debug: the game has no build id")
endif()
set(debug_dir "${staging}/dbgsym${CPACK_PACKAGING_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}")
set(debug_file "${debug_dir}/${CMAKE_MATCH_2}.debug")
file(MAKE_DIRECTORY "${debug_dir}")
run(objcopy --only-keep-debug --compress-debug-sections "${game}" "${debug_file}")
file(CHMOD "${debug_file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
run(objcopy --strip-all --remove-section=.comment --remove-section=.note "${game}")
run(objcopy "--add-gnu-debuglink=${debug_file}" "${game}")
