kx_add_test(tst_processes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_processes.cpp LABELS platform)
kx_add_test(tst_dialogs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_dialogs.cpp LABELS platform)
kx_add_test(tst_countdowndlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_countdowndlg.cpp LABELS platform)
kx_add_test(tst_messagedlg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_messagedlg.cpp LABELS platform)
