# Builds the installer: wixl, then the count's component marked permanent (16) and never
# overwritten (4096) in the Component table with msibuild, which wixl cannot mark itself.
#   cmake -DWIXL=… -DMSIBUILD=… -DWXS=… -DMSI=… -P kisera-msi.cmake
execute_process(COMMAND ${WIXL} -a x64 -o ${MSI} ${WXS} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl could not build ${MSI}")
endif()
execute_process(COMMAND ${MSIBUILD} ${MSI} -q "UPDATE `Component` SET `Attributes` = 4112 WHERE `Component` = 'Count'"
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msibuild could not mark the count's component in ${MSI}")
endif()
