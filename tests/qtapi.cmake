# The sources stay within the API of Qt 5.12, the oldest Qt the module supports.
add_test(NAME check_qt_api COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_qt_api.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(check_qt_api PROPERTIES LABELS "portability")
