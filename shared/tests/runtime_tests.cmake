# The form run time's tests; shared/CMakeLists.txt includes this file when testing is on.
add_form_test(tst_numbers ${CMAKE_CURRENT_LIST_DIR}/tst_numbers.cpp)
target_link_libraries(tst_numbers PRIVATE formruntime)

add_form_test(tst_random_sequence ${CMAKE_CURRENT_LIST_DIR}/tst_random_sequence.cpp)
target_link_libraries(tst_random_sequence PRIVATE formruntime)

add_form_test(tst_program ${CMAKE_CURRENT_LIST_DIR}/tst_program.cpp)
target_link_libraries(tst_program PRIVATE formruntime)

add_form_test(tst_form ${CMAKE_CURRENT_LIST_DIR}/tst_form.cpp)
target_link_libraries(tst_form PRIVATE formruntime)
