# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged Debian package, before it is packed: games
# live in /usr/games on Debian, so the two programs move there from
# /usr/bin (their search for share/qrt1 is relative to their own folder,
# ../share/qrt1 from either), and they lose the sections that a release
# binary does not need. A build with debug information (dpkg-buildflags)
# keeps it here: CPack moves it into the -dbgsym package and strips the
# programs as Debian's dh_strip does; other builds are stripped here.
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/*/bin/qrt1" "${CPACK_TEMPORARY_DIRECTORY}/*/bin/qrt1-cli")
if(NOT staged_programs)
  message(FATAL_ERROR "No programs staged below ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS staged_programs)
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  get_filename_component(name "${program}" NAME)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${program}" "${usr}/games/${name}")
  if(CPACK_DEBIAN_DEBUGINFO_PACKAGE)
    set(strip objcopy --remove-section=.comment --remove-section=.note)
  else()
    set(strip strip --remove-section=.comment --remove-section=.note --strip-unneeded)
  endif()
  execute_process(COMMAND ${strip} "${usr}/games/${name}" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "strip ${name}: ${stripped}")
  endif()
endforeach()
# The emptied bin/ goes too.
foreach(program IN LISTS staged_programs)
  get_filename_component(bin "${program}" DIRECTORY)
  file(GLOB left "${bin}/*")
  if(IS_DIRECTORY "${bin}" AND NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
