# Run at build time (cmake -P): the man page of PROGRAM, written by help2man from its --help and
# --version, with the help of each of its COMMANDS (a ;-list, may be empty) as a section of its
# own, gzipped as Debian keeps man pages. In: PROGRAM, NAME (the one-line description), SECTION,
# COMMANDS, OUT (the .gz file), WORK (a scratch folder).
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(program_name "${PROGRAM}" NAME)
set(include "${WORK}/${program_name}.h2m")
set(text "")
if(COMMANDS)
  string(APPEND text "[COMMANDS]\n")
  foreach(command IN LISTS COMMANDS)
    execute_process(COMMAND "${PROGRAM}" ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${program_name} ${command} --help failed")
    endif()
    # Each command as a tagged paragraph, its help as preformatted text.
    string(APPEND text ".TP\n.B ${command}\n.nf\n${help}.fi\n")
  endforeach()
endif()
set(options "")
if(text)
  file(WRITE "${include}" "${text}")
  set(options "--include=${include}")
endif()
set(page "${WORK}/${program_name}.${SECTION}")
execute_process(
  COMMAND help2man --no-info --no-discard-stderr --section=${SECTION} "--name=${NAME}" ${options}
          --output=${page} "${PROGRAM}"
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man could not write the page of ${program_name}")
endif()
# -n: no name or time stamp inside, so the same build gives the same file.
execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${page}")
endif()
file(RENAME "${page}.gz" "${OUT}")
