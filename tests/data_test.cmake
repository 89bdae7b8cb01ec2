# The data files from the command line: the example mod changes what a game plays with, and
# --check-data (and the console on broken data) names every mistake. Needs EXE, EXAMPLES, BROKEN
# (a mod with three mistakes), WORKDIR.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(WRITE ${WORKDIR}/cost.k31 "new 1\nget typeBuildCost[1]\n")

function(run_exe out_var rc_var err_var)
  execute_process(COMMAND ${EXE} ${ARGN} WORKING_DIRECTORY ${WORKDIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

run_exe(out rc err --script cost.k31)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "100\n")
  message(FATAL_ERROR "without a mod the power plant costs '${out}' (exit ${rc}): ${err}")
endif()
run_exe(out rc err --mods ${EXAMPLES}/mods/cheap-power --script cost.k31)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "123\n")
  message(FATAL_ERROR "with cheap-power the power plant costs '${out}' (exit ${rc}): ${err}")
endif()

run_exe(out rc err --check-data --mods ${EXAMPLES}/mods/cheap-power)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^data ok: ")
  message(FATAL_ERROR "--check-data on the game's data and cheap-power: exit ${rc}\n${out}${err}")
endif()

set(expected "${BROKEN}/rooms.toml:3:14: 'build_cost' of room 'power_plant' must be a whole number
${BROKEN}/rooms.toml:4:1: unknown field 'colour' in room 'power_plant'
${BROKEN}/rooms.toml:5:11: text key 'room.power_plant.no_such_text' of room 'power_plant' is not defined
")
run_exe(out rc err --check-data --mods ${BROKEN})
if(NOT rc EQUAL 2 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "--check-data on three mistakes: exit ${rc}\n${out}\nexpected:\n${expected}")
endif()
# The console does not play on broken data, and says why in the same lines.
run_exe(out rc err --mods ${BROKEN} --script cost.k31)
if(NOT rc EQUAL 2 OR NOT err STREQUAL expected OR NOT out STREQUAL "")
  message(FATAL_ERROR "the console on broken data: exit ${rc}, output '${out}'\n${err}")
endif()
