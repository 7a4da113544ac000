# A host that deletes every top-level widget, in several orders: both windows,
# with the web pages off (offscreen, leak-checked in the sanitizer build) and
# with real web views (on a real screen).
kx_add_test(tst_teardown SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_teardown.cpp LABELS robustness)
add_test(NAME tst_teardown_web COMMAND ${KX_XVFB_RUN} 1920x1080 $<TARGET_FILE:tst_teardown>)
set_tests_properties(tst_teardown_web PROPERTIES TIMEOUT 240 LABELS "robustness;web;x11")
set_property(TEST tst_teardown_web APPEND PROPERTY ENVIRONMENT KX_TEARDOWN_WEB=1 ${KX_WEB_SANITIZER_ENV})
