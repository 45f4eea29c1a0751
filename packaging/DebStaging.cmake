# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged Debian package, before it is packed: games
# live in /usr/games on Debian, so the two programs move there from
# /usr/bin (their search for share/qrt1 is relative to their own folder,
# ../share/qrt1 from either), and they lose the sections that a release
# binary does not need, as Debian's dh_strip removes them.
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
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded
            "${usr}/games/${name}"
    RESULT_VARIABLE stripped)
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
