kx_add_test(tst_entry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_entry.cpp TIMEOUT 240)

# The library exports the three classes of its interface and nothing else.
add_test(NAME check_exports COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_exports.sh $<TARGET_FILE:KXExam>)
set_tests_properties(check_exports PROPERTIES LABELS "exports")
