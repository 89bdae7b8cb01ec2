# Builds the Debian package from the build folder and checks what it holds and what it needs.
# Needs BUILD, CPACK, MODULES (their names), MODULE_DIR (under the prefix) and WORKDIR.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORKDIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 300)
file(GLOB debs ${WORKDIR}/kavrek31_*.deb)
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}\n${err}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE files RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed on ${debs}")
endif()
set(expected
  ./usr/bin/kavrek31
  ./usr/share/kavrek31/Pictures/manifest.txt
  ./usr/share/kavrek31/Pictures/THE_KAVREK_normal.png
  ./usr/share/kavrek31/Sounds/
  ./usr/share/kavrek31/data/rooms.toml
  ./usr/share/kavrek31/data/story.toml
  ./usr/share/kavrek31/data/texts/de/rooms.toml
  ./usr/share/applications/de.kavrek31.Kavrek31.desktop
  ./usr/share/metainfo/de.kavrek31.Kavrek31.metainfo.xml
  ./usr/share/man/man6/kavrek31.6
  ./usr/share/man/en/man6/kavrek31.6
  ./usr/share/kavrek31/data/texts/en/rooms.toml
  ./usr/share/icons/hicolor/scalable/apps/kavrek31.svg)
foreach(module ${MODULES})
  list(APPEND expected ./usr/${MODULE_DIR}/${module}.so)
endforeach()
foreach(size 16 32 48 64 128 256)
  list(APPEND expected ./usr/share/icons/hicolor/${size}x${size}/apps/kavrek31.png)
endforeach()
foreach(path ${expected})
  string(FIND "${files}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}:\n${files}")
  endif()
endforeach()
if(files MATCHES "gtest|bench|kavrek_art|kavrek_soundgen|/include/")
  message(FATAL_ERROR "the package holds build tools or tests:\n${files}")
endif()
if(NOT files MATCHES "\\./usr/share/kavrek31/Sounds/[^\n]*\\.wav\n")
  message(FATAL_ERROR "the package holds no sounds")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
# SDL's mixer and Qt's charts are the modules' own: the package names them from the modules.
set(dependencies libqt6widgets6 libqt6gui6 libqt6core6 libqt6charts6 qt6-qpa-plugins fonts-wine fonts-liberation2
                 fonts-dejavu-core)
list(FIND MODULES kavrek31-sound sound)
if(sound GREATER -1)
  list(APPEND dependencies libsdl2-mixer)
endif()
foreach(needed ${dependencies})
  string(FIND "${depends}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORKDIR})
