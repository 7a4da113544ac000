# Every script in scripts/ answers --help with its usage and nothing else, and
# refuses an unknown option with code 2 (demo.sh through the host, on Xvfb).
add_test(NAME check_scripts COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_scripts.sh ${PROJECT_SOURCE_DIR}
    $<TARGET_FILE:kxexam-host>)
set_tests_properties(check_scripts PROPERTIES LABELS "scripts;x11" TIMEOUT 120)
