# Installs the build into a fresh prefix and runs the installed program from there: its version,
# and a console script whose picture must equal the build folder's, so the data was found under
# share/. A copy of the program with no data beside it must say so. The installed desktop entry and
# store listing must pass their validators. The installed window must load its sound module, which
# a copy of the program without it must miss; the window tests must open the history window from
# the installed charts module (when WINDOW_TESTS names them). Needs BUILD, EXE (the build's program),
# VERSION, MODULES (their names), MODULE_DIR (under the prefix), WORKDIR.
function(check_run out_var)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "${cmd} failed (${rc}):\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${out_var}_err "${err}" PARENT_SCOPE)
endfunction()

set(prefix ${WORKDIR}/prefix)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/run ${WORKDIR}/lonely ${WORKDIR}/xdg-home ${WORKDIR}/xdg-dirs)
check_run(ignored ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

foreach(file bin/kavrek31 share/kavrek31/Pictures/manifest.txt share/kavrek31/data/rooms.toml
             share/kavrek31/data/texts/de/rooms.toml share/applications/de.kavrek31.Kavrek31.desktop
             share/metainfo/de.kavrek31.Kavrek31.metainfo.xml share/man/man6/kavrek31.6
             share/icons/hicolor/scalable/apps/kavrek31.svg)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(module ${MODULES})
  if(NOT EXISTS ${prefix}/${MODULE_DIR}/${module}.so)
    message(FATAL_ERROR "module not installed: ${MODULE_DIR}/${module}.so")
  endif()
endforeach()
foreach(size 16 32 48 64 128 256)
  if(NOT EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/apps/kavrek31.png)
    message(FATAL_ERROR "icon of ${size} px not installed")
  endif()
endforeach()
file(GLOB sounds ${prefix}/share/kavrek31/Sounds/*.wav)
if(NOT sounds)
  message(FATAL_ERROR "no sounds installed")
endif()

# Neither the user's nor the system's data folders may lend the program its pictures.
set(ENV{XDG_DATA_HOME} ${WORKDIR}/xdg-home)
set(ENV{XDG_DATA_DIRS} ${WORKDIR}/xdg-dirs)
set(ENV{XDG_CONFIG_HOME} ${WORKDIR}/xdg-config)  # the window keeps its placement there, not in ours
set(ENV{QT_QPA_PLATFORM} offscreen)

check_run(version ${prefix}/bin/kavrek31 --version)
if(NOT version STREQUAL "kavrek31 ${VERSION}\n")
  message(FATAL_ERROR "installed --version says '${version}'")
endif()

file(WRITE ${WORKDIR}/picture.k31 "new 5\nrun 3000\nget dayCount\npng window.png\n")
function(picture exe folder)
  execute_process(COMMAND ${exe} --script ${WORKDIR}/picture.k31 WORKING_DIRECTORY ${folder}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^[0-9]+\n$")
    message(FATAL_ERROR "${exe} --script failed (${rc}):\n${out}\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

picture(${prefix}/bin/kavrek31 ${WORKDIR}/run)
if(err MATCHES "findet seinen Ordner")
  message(FATAL_ERROR "the installed program did not find its pictures:\n${err}")
endif()
file(MAKE_DIRECTORY ${WORKDIR}/reference)
picture(${EXE} ${WORKDIR}/reference)
file(SHA256 ${WORKDIR}/run/window.png installed)
file(SHA256 ${WORKDIR}/reference/window.png reference)
if(NOT installed STREQUAL reference)
  message(FATAL_ERROR "the installed program paints another window than the build's")
endif()

# Without its data files (the rooms, the texts) the program plays no game and says where it looked.
file(COPY ${prefix}/bin/kavrek31 DESTINATION ${WORKDIR}/lonely/bin)
execute_process(COMMAND ${WORKDIR}/lonely/bin/kavrek31 --script ${WORKDIR}/picture.k31 WORKING_DIRECTORY ${WORKDIR}/lonely
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 2 OR NOT err MATCHES "findet seinen Ordner \"data\" nicht" OR NOT out STREQUAL "")
  message(FATAL_ERROR "a program without its data files: exit ${rc}\n${out}\n${err}")
endif()
# Without pictures the console still runs but says where it looked.
file(COPY ${prefix}/share/kavrek31/data DESTINATION ${WORKDIR}/lonely/bin)
picture(${WORKDIR}/lonely/bin/kavrek31 ${WORKDIR}/lonely)
if(NOT err MATCHES "findet seinen Ordner \"Pictures\" nicht")
  message(FATAL_ERROR "a program without pictures gave no message:\n${err}")
endif()
file(SHA256 ${WORKDIR}/lonely/window.png lonely)
if(lonely STREQUAL reference)
  message(FATAL_ERROR "a program without pictures painted the full window")
endif()
# The window says so too and opens its start screen with plain buttons, so the run
# is cut short.
execute_process(COMMAND ${WORKDIR}/lonely/bin/kavrek31 WORKING_DIRECTORY ${WORKDIR}/lonely
                ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 5)
if(NOT err MATCHES "findet seinen Ordner \"Pictures\" nicht")
  message(FATAL_ERROR "the window without pictures gave no message:\n${err}")
endif()
if(NOT err MATCHES "findet sein Modul \"kavrek31-sound.so\" nicht")
  message(FATAL_ERROR "the window without its sound module gave no message:\n${err}")
endif()

# The installed window loads its sound module from the library folder: the thread that loads it
# tells the start-up trace when it is done, and nothing is missed.
list(FIND MODULES kavrek31-sound sound)
if(sound GREATER -1)
  set(ENV{SDL_AUDIODRIVER} dummy)
  set(ENV{KAVREK_STARTUP_TRACE} 1)
  execute_process(COMMAND ${prefix}/bin/kavrek31 WORKING_DIRECTORY ${WORKDIR}/run
                  ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 5)
  unset(ENV{KAVREK_STARTUP_TRACE})
  if(NOT err MATCHES "startup: sound init" OR err MATCHES "sein Modul")
    message(FATAL_ERROR "the installed window did not load its sound module:\n${err}")
  endif()
endif()
if(WINDOW_TESTS)
  set(ENV{KAVREK_TEST_MODULE_DIR} ${prefix}/${MODULE_DIR})
  check_run(out ${WINDOW_TESTS} --gtest_filter=HistoryWindow.KeysOpen*)
  unset(ENV{KAVREK_TEST_MODULE_DIR})
  if(NOT out MATCHES "1 test")
    message(FATAL_ERROR "the window tests ran no history test:\n${out}")
  endif()
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate and appstreamcli are needed (scripts/deps.sh installs them)")
endif()
check_run(ignored ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/de.kavrek31.Kavrek31.desktop)
if(ignored OR ignored_err)
  message(FATAL_ERROR "desktop-file-validate:\n${ignored}${ignored_err}")
endif()
check_run(ignored ${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/de.kavrek31.Kavrek31.metainfo.xml)
file(REMOVE_RECURSE ${WORKDIR})
