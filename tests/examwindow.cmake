# The exam window. The layout tests run one program on several real screens;
# it takes the expected places from the screen size it finds.
set(KX_EXAMDESKTOP_SUPPORT
    ${CMAKE_CURRENT_SOURCE_DIR}/examdesktop_support.h
    ${CMAKE_CURRENT_SOURCE_DIR}/examdesktop_support.cpp)

kx_add_test(tst_examdesktop
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_examdesktop.cpp ${KX_EXAMDESKTOP_SUPPORT}
    LABELS examwindow TIMEOUT 300)
# What the constructor should leave in the environment: the build's port, or nothing.
target_compile_definitions(tst_examdesktop PRIVATE KX_EXPECTED_DEBUG_PORT="${KXEXAM_REMOTE_DEBUGGING_PORT}")

kx_add_test(tst_examdesktop_layout
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_examdesktop_layout.cpp ${KX_EXAMDESKTOP_SUPPORT}
    SCREEN 1920x1080 LABELS examwindow TIMEOUT 180)
foreach(screen 1366x768 1280x720 1440x900 1440x899 1200x750 1200x749 1024x112 1024x111)
    add_test(NAME tst_examdesktop_layout_${screen}
        COMMAND ${KX_XVFB_RUN} ${screen} $<TARGET_FILE:tst_examdesktop_layout>)
    set_tests_properties(tst_examdesktop_layout_${screen} PROPERTIES TIMEOUT 180 LABELS "examwindow;x11")
endforeach()

# The sample exam of the demo host, web page included.
kx_add_test(tst_examdesktop_sample
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_examdesktop_sample.cpp
    SCREEN 1920x1080 LABELS examwindow web TIMEOUT 180)
