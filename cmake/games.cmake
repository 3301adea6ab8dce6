# The games of the build. A game is one folder: its form, handlers, spoken texts, main.cpp, tests,
# launcher entry, metainfo and manual page (desktop/ID.desktop, desktop/ID.metainfo.xml,
# desktop/NAME.6) and the drivers that the shared tools run. Its CMakeLists.txt calls add_game() once, and the top CMakeLists.txt adds the
# folder; the tools, the site's index and the scripts find the game through the list that
# add_game keeps.
#
#   add_game(NAME name TITLE title ID app-id ICON sprite DESCRIPTION text RULES rules.html
#            LIBRARY target SOURCES main.cpp... [RACE_TRACE driver.cpp RACES races.sh]
#            [SCREEN_READER orca_scenario.py] [WAYLAND wayland_window.cpp]
#            [BENCHMARK source... BENCHMARK_DATA bench.json])
#
# NAME is the program's file name in lower case, and the namespace of its code; TITLE the name
# that players see; ID the reverse domain name by which the desktop knows it; ICON the sprite that
# its icons are drawn from ("car1" to "car4", "flag"); DESCRIPTION what the site's index says of it
# after its title; RULES the page's "Spielregeln", a piece of HTML (web/rules.html); LIBRARY the
# game's form and handlers, which its program, tests and drivers link.
# RACE_TRACE defines NAME::raceTrace() for tools/race_trace (race_trace.h), and RACES the races
# that the comparison of two builds replays with it (tools/race_trace/compare_builds.sh).
# SCREEN_READER is the game's scenario under Orca (screen_reader/orca_session.py names what it
# defines); WAYLAND defines NAME::waylandGame() for the run on Weston
# (desktop/tests/wayland_game.h). BENCHMARK are the sources that define NAME::benchmark() for
# ./bench (benchmarks/game_benchmark.h), and BENCHMARK_DATA what ./bench reads of the game beside
# its code: the places of its window and standard controls, which the floor that the game is held
# against copies, and how its race in the browser starts and how the page shows that it is over
# (benchmarks/CMakeLists.txt and benchmarks/web/bench_web.py read it).

# The sizes that icon_set.h and window_icon.h draw and carry.
set(FORM_ICON_SIZES 16 22 24 32 48 64 128 256)
set(FORM_WINDOW_ICON_SIZES 16 22 24 32 48 64)

# What the scripts read (./play, desktop/validate_install.sh): a line for each game,
# its fields parted by tabs: name, title, id, icon sprite, program file, folder.
set(FORM_GAMES_FILE ${CMAKE_BINARY_DIR}/games.txt)

function(add_game)
    set(one_value NAME TITLE ID ICON DESCRIPTION RULES LIBRARY RACE_TRACE RACES SCREEN_READER
        WAYLAND BENCHMARK_DATA)
    cmake_parse_arguments(PARSE_ARGV 0 game "" "${one_value}" "SOURCES;BENCHMARK")
    foreach(key IN ITEMS NAME TITLE ID ICON DESCRIPTION RULES LIBRARY SOURCES)
        if(NOT game_${key})
            message(FATAL_ERROR "add_game() in ${CMAKE_CURRENT_SOURCE_DIR} is missing ${key}")
        endif()
    endforeach()
    set(name ${game_NAME})
    set_property(GLOBAL APPEND PROPERTY FORM_GAMES ${name})
    foreach(key IN ITEMS TITLE ID ICON DESCRIPTION LIBRARY)
        set_property(GLOBAL PROPERTY FORM_GAME_${name}_${key} "${game_${key}}")
    endforeach()
    set_property(GLOBAL PROPERTY FORM_GAME_${name}_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    if(game_RACE_TRACE)
        foreach(key IN ITEMS RACE_TRACE RACES)
            if(NOT game_${key})
                message(FATAL_ERROR "add_game(${name}): RACE_TRACE needs RACES, and RACES needs "
                                    "RACE_TRACE")
            endif()
            cmake_path(ABSOLUTE_PATH game_${key})
            set_property(GLOBAL PROPERTY FORM_GAME_${name}_${key} ${game_${key}})
        endforeach()
    endif()
    foreach(key IN ITEMS SCREEN_READER WAYLAND)
        if(game_${key})
            cmake_path(ABSOLUTE_PATH game_${key})
            set_property(GLOBAL PROPERTY FORM_GAME_${name}_${key} ${game_${key}})
        endif()
    endforeach()
    if(game_BENCHMARK OR game_BENCHMARK_DATA)
        if(NOT game_BENCHMARK OR NOT game_BENCHMARK_DATA)
            message(FATAL_ERROR "add_game(${name}): BENCHMARK needs BENCHMARK_DATA, and "
                                "BENCHMARK_DATA needs BENCHMARK")
        endif()
        set(sources)
        foreach(source IN LISTS game_BENCHMARK)
            cmake_path(ABSOLUTE_PATH source)
            list(APPEND sources ${source})
        endforeach()
        cmake_path(ABSOLUTE_PATH game_BENCHMARK_DATA)
        set_property(GLOBAL PROPERTY FORM_GAME_${name}_BENCHMARK "${sources}")
        set_property(GLOBAL PROPERTY FORM_GAME_${name}_BENCHMARK_DATA ${game_BENCHMARK_DATA})
    endif()

    # The program's identity as its main() hands it to the face: GAME_NAME, GAME_TITLE, GAME_ID.
    set(identity GAME_NAME="${name}" GAME_TITLE="${game_TITLE}" GAME_ID="${game_ID}")
    if(EMSCRIPTEN)
        # Its page's icons, drawn from the sprite under node at build time.
        form_site_parts(parts ${FORM_SITE_DIR})
        set(site_icons ${parts}/${name}/icon.svg ${parts}/${name}/icon-192.png
            ${parts}/${name}/icon-512.png)
        add_custom_command(
            OUTPUT ${site_icons}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${parts}/${name}
            COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make_site_icons>
                    ${parts}/${name} ${game_ICON}
            DEPENDS make_site_icons
            COMMENT "Drawing the page's icons of ${game_TITLE}"
            VERBATIM
        )
        add_custom_target(${name}_site_icons ALL DEPENDS ${site_icons})
        add_web_program(${name} TITLE ${game_TITLE} DESCRIPTION "${game_DESCRIPTION}"
            RULES ${game_RULES} ICONS ${name}_site_icons SOURCES ${game_SOURCES})
        target_link_libraries(${name} PRIVATE ${game_LIBRARY})
        target_compile_definitions(${name} PRIVATE ${identity})
        return()
    endif()

    # Its icons, drawn from the sprite at build time, for the icon theme and for its window.
    set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(pngs)
    set(window_icons)
    foreach(size IN LISTS FORM_ICON_SIZES)
        list(APPEND pngs ${icon_dir}/hicolor/${size}x${size}/apps/${game_ID}.png)
    endforeach()
    foreach(size IN LISTS FORM_WINDOW_ICON_SIZES)
        list(APPEND window_icons ${icon_dir}/window/${size}x${size}/${game_ID}.rgba)
    endforeach()
    set(svg ${icon_dir}/hicolor/scalable/apps/${game_ID}.svg)
    add_custom_command(
        OUTPUT ${pngs} ${svg} ${window_icons}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:make_icons> ${icon_dir} ${game_ID} ${game_ICON}
        DEPENDS make_icons
        COMMENT "Drawing the icons of ${game_TITLE}"
        VERBATIM
    )
    add_custom_target(${name}_icons ALL DEPENDS ${pngs} ${svg} ${window_icons})
    set_property(GLOBAL PROPERTY FORM_GAME_${name}_ICON_DIR ${icon_dir})

    # The window icons built into the program, uncompressed: it reads them in place at every
    # start. A library of their own, which a test of the program's window links as well.
    qt_add_library(${name}_window_icons STATIC)
    add_dependencies(${name}_window_icons ${name}_icons)
    qt_add_resources(${name}_window_icons ${name}_window_icon_files
        PREFIX /icons
        BASE ${icon_dir}
        FILES ${window_icons}
        OPTIONS --no-compress
    )

    qt_add_executable(${name} ${game_SOURCES})
    target_compile_definitions(${name} PRIVATE ${identity})
    target_link_libraries(${name} PRIVATE ${game_LIBRARY} form_qt_program ${name}_window_icons)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES desktop/${game_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES desktop/${game_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES desktop/${name}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    foreach(size IN LISTS FORM_ICON_SIZES)
        install(FILES ${icon_dir}/hicolor/${size}x${size}/apps/${game_ID}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()

# What a shared tool takes of each game whose add_game() gives KEY: a static library
# GAME_SUFFIX of the sources named there, which sees its own game's headers alone (the games name
# theirs alike), linked with the game's library and LINKS; and the header OUTPUT written from
# TEMPLATE, in which @GAME_DECLARATIONS@ declares each game's FUNCTION (in the namespace named as
# the game, returning TYPE), @GAME_ENTRIES@ calls them in the order the games are added and
# @GAME_COUNT@ counts them. The variable GAMES is set to those games, for what else the tool needs
# of each.
#   add_game_entries(KEY key SUFFIX suffix TYPE type FUNCTION function TEMPLATE template.h.in
#                    OUTPUT header.h GAMES variable [LINKS target...])
function(add_game_entries)
    cmake_parse_arguments(PARSE_ARGV 0 entry ""
        "KEY;SUFFIX;TYPE;FUNCTION;TEMPLATE;OUTPUT;GAMES" "LINKS")
    get_property(all_games GLOBAL PROPERTY FORM_GAMES)
    set(games)
    set(entries)
    set(GAME_DECLARATIONS)
    foreach(game IN LISTS all_games)
        get_property(sources GLOBAL PROPERTY FORM_GAME_${game}_${entry_KEY})
        if(NOT sources)
            continue()
        endif()
        get_property(library GLOBAL PROPERTY FORM_GAME_${game}_LIBRARY)
        add_library(${game}_${entry_SUFFIX} STATIC ${sources})
        target_link_libraries(${game}_${entry_SUFFIX} PRIVATE ${library} ${entry_LINKS})
        string(APPEND GAME_DECLARATIONS
            "namespace ${game} {\n${entry_TYPE} ${entry_FUNCTION}();\n}\n")
        list(APPEND entries "${game}::${entry_FUNCTION}()")
        list(APPEND games ${game})
    endforeach()
    list(LENGTH entries GAME_COUNT)
    list(JOIN entries ", " GAME_ENTRIES)
    configure_file(${entry_TEMPLATE} ${entry_OUTPUT} @ONLY)
    set(${entry_GAMES} ${games} PARENT_SCOPE)
endfunction()

# Once every folder is read: the list of the games for the scripts, and in the browser's build the
# site's index, a link to each game.
function(form_write_games)
    get_property(games GLOBAL PROPERTY FORM_GAMES)
    set(lines)
    set(links)
    foreach(name IN LISTS games)
        foreach(key IN ITEMS TITLE ID ICON DESCRIPTION FOLDER)
            get_property(${key} GLOBAL PROPERTY FORM_GAME_${name}_${key})
        endforeach()
        string(APPEND lines
            "${name}\t${TITLE}\t${ID}\t${ICON}\t$<TARGET_FILE:${name}>\t${FOLDER}\n")
        string(APPEND links "<li><a href=\"${name}/\"><img src=\"${name}/icon.svg\" alt=\"\" "
            "width=\"64\" height=\"64\">${TITLE}</a>: ${DESCRIPTION}</li>\n")
    endforeach()
    file(GENERATE OUTPUT ${FORM_GAMES_FILE} CONTENT "${lines}")
    if(EMSCRIPTEN)
        set(GAME_LINKS "${links}")
        form_site_parts(parts ${FORM_SITE_DIR})
        configure_file(${PROJECT_SOURCE_DIR}/cmake/site_index.html.in ${parts}/index.html @ONLY)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL form_write_games)
