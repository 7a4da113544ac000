# Bad stored files: every file the module reads, missing, an empty path, empty,
# a folder, binary, invalid UTF-8, truncated JSON or image, a JSON array, a FIFO,
# a device, very large (64 MiB, made in a temporary folder while the test runs).
kx_add_test(tst_badfiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_badfiles.cpp LABELS robustness TIMEOUT 300)
