# Writes a program's service worker from its template, naming its cache by a hash of every file
# that it keeps; the file is rewritten only when that changes, so that a browser sees a new worker
# exactly when the program's files are new.
#   cmake -DFOLDER=site/NAME -DCOMMON=site/common -DPROGRAM=NAME -DFILES=file;...
#         -DTEMPLATE=service_worker.js.in -P write_service_worker.cmake
# A file of ../common/ is read from COMMON, which a site served over the build's takes.
foreach(variable IN ITEMS FOLDER COMMON PROGRAM FILES TEMPLATE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_service_worker.cmake needs -D${variable}=...")
    endif()
endforeach()
set(hashes)
set(urls "\"./\"")
foreach(file IN LISTS FILES)
    set(path ${FOLDER}/${file})
    if(file MATCHES "^\\.\\./common/(.*)")
        set(path ${COMMON}/${CMAKE_MATCH_1})
    endif()
    file(SHA256 ${path} hash)
    string(APPEND hashes "${file} ${hash}\n")
    string(APPEND urls ", \"${file}\"")
endforeach()
string(SHA256 CONTENT "${hashes}")
string(SUBSTRING ${CONTENT} 0 16 CONTENT)
set(FILES "${urls}")
configure_file(${TEMPLATE} ${FOLDER}/service_worker.js @ONLY)
