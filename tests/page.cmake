# The exam-paper page host and the stand-in's page, bridge and downloads.
kx_add_test(tst_qexamdlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qexamdlg.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fakedownload.h)
kx_add_test(tst_qstandindownload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qstandindownload.cpp
    LIBS Qt5::Network)
kx_add_test(tst_exampage_e2e SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_exampage_e2e.cpp
    LIBS Qt5::WebEngineWidgets Qt5::Network
    SCREEN 1920x1080 LABELS web TIMEOUT 240)
