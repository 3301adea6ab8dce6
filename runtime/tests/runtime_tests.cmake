# The form run time's tests; shared/CMakeLists.txt includes this file when testing is on.
add_form_test(tst_numbers ${CMAKE_CURRENT_LIST_DIR}/tst_numbers.cpp)
target_link_libraries(tst_numbers PRIVATE formruntime)
# All of it again with the C library in a German locale, whose decimal point is a comma.
add_test(NAME tst_numbers_in_a_german_locale
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/in_german_locale $<TARGET_FILE:tst_numbers>)
set_tests_properties(tst_numbers_in_a_german_locale PROPERTIES TIMEOUT 1500
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=1500000")

add_form_test(tst_random_sequence ${CMAKE_CURRENT_LIST_DIR}/tst_random_sequence.cpp)
target_link_libraries(tst_random_sequence PRIVATE formruntime)

add_form_test(tst_program ${CMAKE_CURRENT_LIST_DIR}/tst_program.cpp)
target_link_libraries(tst_program PRIVATE formruntime)

add_form_test(tst_form ${CMAKE_CURRENT_LIST_DIR}/tst_form.cpp)
target_link_libraries(tst_form PRIVATE formruntime)

add_form_test(tst_standard_controls ${CMAKE_CURRENT_LIST_DIR}/tst_standard_controls.cpp)
target_link_libraries(tst_standard_controls PRIVATE formruntime)

# On an X server of its own whose outputs take any refresh rate, through xcb.
add_executable(tst_frame_clock ${CMAKE_CURRENT_LIST_DIR}/tst_frame_clock.cpp)
target_link_libraries(tst_frame_clock PRIVATE formruntime Qt6::Test)
add_test(NAME tst_frame_clock
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/dummy_display $<TARGET_FILE:tst_frame_clock>)
if(FORM_SANITIZE)
    # Qt's xcb platform loads libxkbcommon-x11, which gives strndup a bound beyond the end of an X
    # reply whose string ends inside it: allowed, but the strict string checks count the whole
    # bound as read. And it talks to D-Bus through libdbus, whose leftovers xcb_leaks.supp names.
    set_tests_properties(tst_frame_clock PROPERTIES ENVIRONMENT_MODIFICATION
        "ASAN_OPTIONS=string_append::strict_string_checks=0;LSAN_OPTIONS=set:suppressions=${CMAKE_CURRENT_LIST_DIR}/xcb_leaks.supp:print_suppressions=0")
endif()
