# Builds the installer: wixl, then the count's component marked permanent (16) and never
# overwritten (128) in the Component table with msibuild, which wixl cannot mark itself; the
# attributes wixl gave it stay.
#   cmake -DWIXL=… -DMSIBUILD=… -DMSIINFO=… -DWXS=… -DMSI=… -P kisera-msi.cmake
execute_process(COMMAND ${WIXL} -a x64 -o ${MSI} ${WXS} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl could not build ${MSI}")
endif()
execute_process(COMMAND ${MSIINFO} export ${MSI} Component OUTPUT_VARIABLE components RESULT_VARIABLE failed)
if(failed OR NOT components MATCHES "\nCount\t[^\t]*\t[^\t]*\t([0-9]+)\t")
  message(FATAL_ERROR "no component Count in ${MSI}")
endif()
math(EXPR attributes "${CMAKE_MATCH_1} | 16 | 128")
execute_process(COMMAND ${MSIBUILD} ${MSI} -q "UPDATE `Component` SET `Attributes` = ${attributes} WHERE `Component` = 'Count'"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msibuild could not mark the count's component in ${MSI}")
endif()
