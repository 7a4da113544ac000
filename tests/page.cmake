# The exam-paper page host and the stand-in's page, bridge and downloads.
kx_add_test(tst_qexamdlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qexamdlg.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fakedownload.h)
kx_add_test(tst_qstandindownload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qstandindownload.cpp
    LIBS Qt5::Network)
kx_add_test(tst_exampage_e2e SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_exampage_e2e.cpp
    LIBS Qt5::WebEngineWidgets Qt5::Network
    SCREEN 1920x1080 LABELS web TIMEOUT 240)
# A page address that is no regular file: in the page host, and in a whole run
# of the demo host, which must still end.
kx_add_test(tst_pageaddress SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_pageaddress.cpp
    LIBS Qt5::WebEngineWidgets
    SCREEN 1920x1080 LABELS web TIMEOUT 300)
target_compile_definitions(tst_pageaddress PRIVATE KX_HOST_BIN="$<TARGET_FILE:kxexam-host>")
add_dependencies(tst_pageaddress kxexam-host)
