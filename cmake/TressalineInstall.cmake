# Installation of both programs with the read-only data Tressaline's program folder is
# seeded from, contactbook's data folder, the desktop files, the AppStream metainfo, the
# manual pages and the icons; the prefix is CMAKE_INSTALL_PREFIX. Data goes under share/
# only, never beside the programs.
# The build tree gets the same data folder beside its programs, so that a Tressaline
# started from the build finds its presets and manual without installing.

set(tressaline_data ${PROJECT_SOURCE_DIR}/data)
set(tressaline_data_files ${tressaline_data}/Settings.ini ${tressaline_data}/Countries.txt)
get_target_property(tressaline_manual_pdf tressaline_manual MANUAL_PDF)

# <build>/share/tressaline, found from <build>/app/tressaline as ../share/tressaline. It is
# copied afresh on every build, so that it follows the source data.
set(build_data ${PROJECT_BINARY_DIR}/share/tressaline)
add_custom_target(tressaline_build_data ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${build_data}/Presets ${build_data}/icons
  COMMAND ${CMAKE_COMMAND} -E make_directory ${build_data}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${tressaline_data}/Presets ${build_data}/Presets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${tressaline_data}/icons ${build_data}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tressaline_data_files} ${tressaline_manual_pdf}
          ${build_data}
  COMMENT "Laying out the data folder of the build tree"
  VERBATIM)
add_dependencies(tressaline_build_data tressaline_manual)
add_dependencies(tressaline tressaline_build_data)

set(installed_data ${CMAKE_INSTALL_DATADIR}/tressaline)
install(TARGETS tressaline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${tressaline_data}/Presets ${tressaline_data}/icons DESTINATION ${installed_data})
install(FILES ${tressaline_data_files} ${tressaline_manual_pdf} DESTINATION ${installed_data})
# The application icon in the theme's sizes, drawn from the scalable one.
install(DIRECTORY ${tressaline_data}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${tressaline_data}/icons/tressaline.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Each program with its desktop id: the names of its desktop file and its metainfo.
set(desktop_programs tressaline)
set(tressaline_desktop_id org.tressaline.Tressaline)
if(TARGET contactbook)
  install(TARGETS contactbook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Tressaline reads the phone formats in the contact manager's data folder, found from its
  # executable as ../share/contactbook.
  install(FILES ${tressaline_data}/Phone.fmt DESTINATION ${CMAKE_INSTALL_DATADIR}/contactbook)
  list(APPEND desktop_programs contactbook)
  set(contactbook_desktop_id org.tressaline.ContactBook)
endif()
foreach(program ${desktop_programs})
  install(FILES ${tressaline_data}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${tressaline_data}/${${program}_desktop_id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  list(APPEND desktop_entries "${program}=${${program}_desktop_id}")
endforeach()

# The desktop files name their program by its installed path, so that the opener and the
# *.dbf association find it whatever the prefix and whether or not it is on PATH. The
# prefix is only known at install time (cmake --install --prefix), hence a script.
# Only the desktop files are installed: the folder's MIME cache is the system's (or the
# packaging's) to rebuild, and one generated here would replace it.
set(desktop_script ${PROJECT_BINARY_DIR}/install_desktop_entries.cmake)
file(CONFIGURE OUTPUT ${desktop_script} @ONLY CONTENT [[
set(bindir "@CMAKE_INSTALL_BINDIR@")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
set(applications "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/applications")
set(staged "@PROJECT_BINARY_DIR@/desktop_entries")
foreach(pair @desktop_entries@)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 program)
  list(GET pair 1 id)
  file(READ "@tressaline_data@/${id}.desktop" entry)
  string(REGEX REPLACE "(^|\n)Exec=${program}( |\n)" "\\1Exec=${bindir}/${program}\\2"
         entry "${entry}")
  file(WRITE "${staged}/${id}.desktop" "${entry}")
  file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${staged}/${id}.desktop")
endforeach()
]])
install(SCRIPT ${desktop_script})

# The page bridge: its host in libexec (started by the browsers only), the extension for a
# user to load (unpacked for Chromium, packed for Firefox), and the host manifests. The
# manifests name the host by its installed path, known at install time only; they go into
# the browsers' system folders (Chromium's under /etc for the /usr prefix) and, for
# scripts/run to register per user, into the data folder.
if(TARGET tressaline-page-bridge)
  install(TARGETS tressaline-page-bridge RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tressaline)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/browser/extension/
          DESTINATION ${installed_data}/browser-extension)
  install(FILES ${TRESSALINE_EXTENSION_XPI} DESTINATION ${installed_data})
  set(bridge_script ${PROJECT_BINARY_DIR}/install_bridge_manifests.cmake)
  file(CONFIGURE OUTPUT ${bridge_script} @ONLY CONTENT [[
set(libexecdir "@CMAKE_INSTALL_LIBEXECDIR@")
if(NOT IS_ABSOLUTE "${libexecdir}")
  set(libexecdir "${CMAKE_INSTALL_PREFIX}/${libexecdir}")
endif()
set(TRESSALINE_BRIDGE_PATH "${libexecdir}/tressaline/tressaline-page-bridge")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(etc "/etc")
else()
  set(etc "${CMAKE_INSTALL_PREFIX}/etc")
endif()
set(shared "${CMAKE_INSTALL_PREFIX}/@installed_data@/native-messaging-hosts")
set(staged "@PROJECT_BINARY_DIR@/bridge/install-manifests")
foreach(browser chromium firefox)
  configure_file("@PROJECT_SOURCE_DIR@/bridge/${browser}-host.json.in"
                 "${staged}/${browser}/org.tressaline.page_bridge.json" @ONLY)
  file(INSTALL DESTINATION "${shared}/${browser}" TYPE FILE
       FILES "${staged}/${browser}/org.tressaline.page_bridge.json")
endforeach()
file(INSTALL DESTINATION "${etc}/chromium/native-messaging-hosts" TYPE FILE
     FILES "${staged}/chromium/org.tressaline.page_bridge.json")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/mozilla/native-messaging-hosts" TYPE FILE
     FILES "${staged}/firefox/org.tressaline.page_bridge.json")
]])
  install(SCRIPT ${bridge_script})
endif()
