kx_add_test(tst_qcountdown SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qcountdown.cpp LABELS panels)
kx_add_test(tst_qsubmitdlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qsubmitdlg.cpp LABELS panels)
kx_add_test(tst_quserdlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_quserdlg.cpp LABELS panels)
kx_add_test(tst_qexamwindowbase_panels SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_qexamwindowbase_panels.cpp LABELS panels)
