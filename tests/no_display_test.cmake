# Help, version, simulated games and mistakes on the command line need no display and open no window: with no
# display at all any window would end the program with another status. Needs EXE.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
# args | status | pattern of standard output | pattern of standard error
set(cases
  "--help|0|--fullscreen.*--windowed|^$"
  "--version|0|^kavrek31 [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$|^$"
  "--bogus|2|^$|Unbekannte Option 'bogus'.*Aufruf: .*--help"
  "--fullscreen,--windowed,--home,x|2|^$|schließen einander aus"
  "--help|0|--simulate.*--strategy|^$"
  "--simulate,--games,2,--years,1,--jobs,2|0|^seed 1: [0-9]+ days, [a-z-]+, trust .*\nseed 2: |^$"
  "--simulate,--strategy,reckless|2|^$|^Unbekannte Strategie 'reckless'[^\n]*\n$"
  "--simulate,--games,-3|2|^$|^--games braucht eine ganze Zahl[^\n]*\n$"
  "--simulate,--years,99999|2|^$|^--years braucht"
  "--simulate,--jobs,0|2|^$|^--jobs braucht"
  "--years,3|2|^$|nur mit --simulate"
  "--simulate,--years,1,--csv,/nonexistent-folder/days.csv|2|^$|^kann '/nonexistent-folder/days.csv' nicht schreiben"
  "--simulate,--years,1,--ledger,/nonexistent-folder/trust.csv|2|^$|^kann '/nonexistent-folder/trust.csv' nicht schreiben")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 args)
  list(GET parts 1 status)
  list(GET parts 2 out_pattern)
  list(GET parts 3 err_pattern)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${EXE} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
  if(NOT rc STREQUAL status OR NOT out MATCHES "${out_pattern}" OR NOT err MATCHES "${err_pattern}")
    message(FATAL_ERROR "kavrek31 ${args}: status ${rc} (expected ${status})\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()

# The CSV file: a header, then one row per game day, whole once the run is over.
set(csv ${CMAKE_CURRENT_BINARY_DIR}/simulate_days.csv)
file(REMOVE ${csv})
execute_process(COMMAND ${EXE} --simulate --seed 4 --years 1 --strategy idle --csv ${csv}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 60)
string(REGEX MATCH "^seed 4: ([0-9]+) days" line "${out}")
set(days ${CMAKE_MATCH_1})
file(STRINGS ${csv} rows)
list(LENGTH rows count)
list(GET rows 0 header)
list(GET rows -1 last)
if(NOT rc EQUAL 0 OR NOT line OR NOT header MATCHES "^seed,day,trust,resources,headcount,morale,.*,running_rooms$"
   OR NOT last MATCHES "^4,${days},")
  message(FATAL_ERROR "--csv: status ${rc}, ${count} rows, header '${header}', last '${last}', output:\n${out}")
endif()

# The trust ledger: a row per game, year and cause; the sums of a year add up to the game's trust.
set(ledger ${CMAKE_CURRENT_BINARY_DIR}/simulate_ledger.csv)
file(REMOVE ${ledger})
execute_process(COMMAND ${EXE} --simulate --seed 4 --games 2 --years 2 --strategy idle --ledger ${ledger}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 60)
file(STRINGS ${ledger} rows)
list(GET rows 0 header)
list(FILTER rows INCLUDE REGEX "^5,1,ein neuer Tag,")
if(NOT rc EQUAL 0 OR NOT header STREQUAL "seed,year,cause,trust" OR NOT rows MATCHES "^5,1,ein neuer Tag,7\\.28$")
  message(FATAL_ERROR "--ledger: status ${rc}, header '${header}', rows '${rows}', output:\n${out}")
endif()
