# Writes NAME.br and NAME.gz beside each of FILES (a list), for a web server that sends what the
# browser accepts without compressing anything itself:
#   cmake -DFILES="a.js;b.wasm" -P precompress.cmake
# Each is written under another name first and then renamed, so that a server never sends half a
# file and two builds that share a file do not write into each other.
foreach(file IN LISTS FILES)
    foreach(kind IN ITEMS br gz)
        if(kind STREQUAL br)
            set(command brotli --quality=11 --stdout ${file})
        else()
            # -n: no name or time inside, so that the same file compresses to the same bytes.
            set(command gzip -9 -n --stdout ${file})
        endif()
        string(RANDOM LENGTH 8 suffix)
        set(partial ${file}.${kind}.${suffix})
        execute_process(COMMAND ${command} OUTPUT_FILE ${partial} RESULT_VARIABLE failed)
        if(failed)
            file(REMOVE ${partial})
            message(FATAL_ERROR "Could not compress ${file} with ${command}")
        endif()
        file(RENAME ${partial} ${file}.${kind})
    endforeach()
endforeach()
