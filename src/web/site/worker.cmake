# Writes the service worker (sw.js) from its template: the site's files, and a name for the copy it
# keeps that changes with their contents. -DSITE=folder -DFILES=list -DTEMPLATE=sw.js.in
set(hashes "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(MD5 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND quoted "'${file}', ")
endforeach()
string(MD5 KISERA_SITE_VERSION "${hashes}")
string(SUBSTRING ${KISERA_SITE_VERSION} 0 12 KISERA_SITE_VERSION)
set(KISERA_SITE_FILES "'./', ${quoted}")
string(REGEX REPLACE ", $" "" KISERA_SITE_FILES "${KISERA_SITE_FILES}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
