# Writes a program's service worker from its template, naming its cache by a hash of every file
# that it keeps; the file is rewritten only when that changes, so that a browser sees a new worker
# exactly when the program's files are new.
#   cmake -DFOLDER=site/NAME -DPROGRAM=NAME -DFILES=file;... -DTEMPLATE=service_worker.js.in
#         [-DPRECOMPRESS=precompress.cmake] -P write_service_worker.cmake
# The files are named as the page names them, relative to FOLDER. With PRECOMPRESS, a new worker
# gets its brotli and gzip beside it, as every script of the site has.
foreach(variable IN ITEMS FOLDER PROGRAM FILES TEMPLATE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "write_service_worker.cmake needs -D${variable}=...")
    endif()
endforeach()
set(hashes)
set(urls "\"./\"")
foreach(file IN LISTS FILES)
    file(SHA256 ${FOLDER}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    string(APPEND urls ", \"${file}\"")
endforeach()
string(SHA256 CONTENT "${hashes}")
string(SUBSTRING ${CONTENT} 0 16 CONTENT)
set(FILES "${urls}")
set(worker ${FOLDER}/service_worker.js)
configure_file(${TEMPLATE} ${worker} @ONLY)
if(DEFINED PRECOMPRESS AND (NOT EXISTS ${worker}.br OR ${worker} IS_NEWER_THAN ${worker}.br))
    set(FILES ${worker})
    include(${PRECOMPRESS})
endif()
