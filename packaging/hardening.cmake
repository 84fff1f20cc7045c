# The game and its library are built with the hardening Debian's own packages
# get: the flags dpkg-buildflags gives with every hardening feature on
# (stack protector, fortified libc calls, format checks, read-only
# relocations bound at start), less its optimisation, debugging and path
# flags, which the build type sets. Not with the sanitizers, which do their
# own checking and do not mix with fortified calls.
function(vantreval_debian_hardening)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS OR VANTREVAL_SANITIZE OR VANTREVAL_TSAN)
    return()
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g|^-O|prefix-map=")
    set(${kind} ${flags})
  endforeach()
  # Fortified calls need the optimiser: a Debug build would only be warned.
  set(compile ${CXXFLAGS} "$<$<NOT:$<CONFIG:Debug>>:${CPPFLAGS}>")
  target_compile_options(vantreval_core PRIVATE ${compile})
  target_compile_options(vantreval PRIVATE ${compile})
  target_link_options(vantreval PRIVATE ${LDFLAGS})
  message(STATUS "Hardening the game with: ${CPPFLAGS} ${CXXFLAGS} ${LDFLAGS}")
endfunction()
vantreval_debian_hardening()
