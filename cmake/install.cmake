# Install rules, the CMake package and the pkg-config files.
#
# Components:
#   Runtime      libzentrova.so.1 and its language resource file, the file
#                interface libzfile.so, zentrova-npt
#   Development  the public header, the file interface's headers, the
#                libzentrova.so link, the CMake package (find_package(Zentrova),
#                targets Zentrova::zentrova and Zentrova::zfile) and zentrova.pc
#   StandIns     the stand-ins of the outside libraries with their interface
#                and fill headers, their CMake targets (Zentrova::sbeng, ...)
#                and zentrova-standins.pc, and zentrova-host, which fills them
# A host that brings the real outside libraries installs Runtime and
# Development only: libzentrova.so.1 then finds the real libraries by the
# same names (libsbeng.so, ...).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZENTROVA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zentrova)
# zfile is ours, not an outside library: it ships with libzentrova.so.
set(ZENTROVA_STANDIN_LIBS ${ZENTROVA_PLATFORM_LIBS})
list(REMOVE_ITEM ZENTROVA_STANDIN_LIBS zfile)
set(ZENTROVA_STANDIN_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/zentrova-standins)

# Installed libraries find each other, and the language resource file, in
# their own folder; installed programs find the libraries one folder up.
file(RELATIVE_PATH ZENTROVA_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(zentrova ${ZENTROVA_PLATFORM_LIBS} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(zentrova-host zentrova-npt PROPERTIES
  INSTALL_RPATH "$ORIGIN/${ZENTROVA_BIN_TO_LIB}")

target_include_directories(zfile INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS zentrova zfile EXPORT ZentrovaTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
          NAMELINK_COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/platform/zfile/zfile.h
              ${CMAKE_SOURCE_DIR}/platform/zfile/memory_file_system.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zfile COMPONENT Development)
install(FILES ${CMAKE_SOURCE_DIR}/platform/kd7/KD7EN_US.txt
  DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime)
install(TARGETS zentrova-npt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES ${CMAKE_SOURCE_DIR}/include/zentrova/zentrova.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zentrova COMPONENT Development)

install(EXPORT ZentrovaTargets NAMESPACE Zentrova:: DESTINATION ${ZENTROVA_CMAKE_DIR}
  COMPONENT Development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZentrovaConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ZentrovaConfig.cmake INSTALL_DESTINATION ${ZENTROVA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ZentrovaConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ZentrovaConfig.cmake
              ${CMAKE_BINARY_DIR}/ZentrovaConfigVersion.cmake
  DESTINATION ${ZENTROVA_CMAKE_DIR} COMPONENT Development)

# pkg-config files: the paths are relative to the .pc file's own folder.
file(RELATIVE_PATH ZENTROVA_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ZENTROVA_PC_TO_PREFIX "${ZENTROVA_PC_TO_PREFIX}")
set(ZENTROVA_PC_PREFIX "\${pcfiledir}/${ZENTROVA_PC_TO_PREFIX}")
list(TRANSFORM ZENTROVA_STANDIN_LIBS PREPEND "-l" OUTPUT_VARIABLE ZENTROVA_STANDIN_LINK)
list(JOIN ZENTROVA_STANDIN_LINK " " ZENTROVA_STANDIN_LINK)
configure_file(${CMAKE_SOURCE_DIR}/cmake/zentrova.pc.in ${CMAKE_BINARY_DIR}/zentrova.pc @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/zentrova-standins.pc.in
  ${CMAKE_BINARY_DIR}/zentrova-standins.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zentrova.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)

# --- The stand-ins ----------------------------------------------------------
foreach(lib ${ZENTROVA_STANDIN_LIBS})
  target_include_directories(${lib} INTERFACE
    $<INSTALL_INTERFACE:${ZENTROVA_STANDIN_INCLUDE_DIR}>)
  # The interface and fill headers; the stand-in's own inner headers stay.
  file(GLOB lib_headers ${CMAKE_SOURCE_DIR}/platform/${lib}/${lib}.h
                        ${CMAKE_SOURCE_DIR}/platform/${lib}/${lib}_fill*.h)
  install(FILES ${lib_headers} DESTINATION ${ZENTROVA_STANDIN_INCLUDE_DIR}/${lib}
    COMPONENT StandIns)
endforeach()
# The fill headers of the engine, product list and index name the call
# recording of the benchmarks.
install(FILES ${CMAKE_SOURCE_DIR}/platform/call_recording/call_recording.h
  DESTINATION ${ZENTROVA_STANDIN_INCLUDE_DIR}/call_recording COMPONENT StandIns)
install(TARGETS ${ZENTROVA_STANDIN_LIBS} EXPORT ZentrovaStandInsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT StandIns)
install(EXPORT ZentrovaStandInsTargets NAMESPACE Zentrova:: DESTINATION ${ZENTROVA_CMAKE_DIR}
  COMPONENT StandIns)
install(FILES ${CMAKE_BINARY_DIR}/zentrova-standins.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT StandIns)
install(TARGETS zentrova-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT StandIns)
