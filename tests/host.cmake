# The demo host's command line, run as a user runs the built host: the values it
# refuses offscreen before anything starts, and edge values it takes on a screen
# with the web page.
kx_add_test(tst_host SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_host.cpp SCREEN 1920x1080 LABELS web TIMEOUT 180)
target_compile_definitions(tst_host PRIVATE KX_HOST_BIN="$<TARGET_FILE:kxexam-host>")
add_dependencies(tst_host kxexam-host)
