# Runs one console script in a fresh working folder and compares its output with NAME.expected.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
# A script may bring files for its folder: NAME.files/* are copied in first.
if(IS_DIRECTORY ${dir}/${name}.files)
  file(COPY ${dir}/${name}.files/ DESTINATION ${WORKDIR})
endif()
execute_process(COMMAND ${EXE} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
file(WRITE ${WORKDIR}/actual.out "${out}")
# A script about refusals brings NAME.errors: then exactly those lines must fail, with these messages.
if(EXISTS ${dir}/${name}.errors)
  file(READ ${dir}/${name}.errors expected_err)
  if(NOT rc EQUAL 1 OR NOT err STREQUAL expected_err)
    file(WRITE ${WORKDIR}/actual.err "${err}")
    execute_process(COMMAND diff -u ${dir}/${name}.errors ${WORKDIR}/actual.err OUTPUT_VARIABLE diff)
    message(FATAL_ERROR "script ${name}: exit ${rc}, errors differ from ${name}.errors\n${diff}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${name} failed (exit ${rc}):\n${err}")
endif()
file(READ ${dir}/${name}.expected expected)
if(NOT out STREQUAL expected)
  execute_process(COMMAND diff -u ${dir}/${name}.expected ${WORKDIR}/actual.out OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "script ${name}: output differs from ${name}.expected\n${diff}")
endif()
