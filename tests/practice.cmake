# The practice window.
kx_add_test(tst_practicewindow
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_practicewindow.cpp ${CMAKE_CURRENT_SOURCE_DIR}/practicefixture.h
    LABELS practice)
kx_add_test(tst_practicewindowgeometry
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_practicewindowgeometry.cpp ${CMAKE_CURRENT_SOURCE_DIR}/practicefixture.h
    SCREEN 1920x1080
    LABELS practice)
