# Help, version and mistakes on the command line need no display and open no window: with no
# display at all any window would end the program with another status. Needs EXE.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
# args | status | pattern of standard output | pattern of standard error
set(cases
  "--help|0|--fullscreen.*--windowed|^$"
  "--version|0|^kavrek31 [0-9]+\\.[0-9]+\\.[0-9]+\n$|^$"
  "--bogus|2|^$|Unbekannte Option 'bogus'.*Aufruf: .*--help"
  "--fullscreen,--windowed,--home,x|2|^$|schließen einander aus")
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
