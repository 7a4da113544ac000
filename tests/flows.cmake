# Whole runs of the demo host as a user would run them, each on its own Xvfb
# screen: the exam window to a confirmed exit, the practice window to a
# confirmed exit, and the exam window ended by the end of the main process.
foreach(flow exam_exit practice_exit exam_mainprocess)
    add_test(NAME flow_${flow}
        COMMAND ${KX_XVFB_RUN} 1920x1080 ${CMAKE_CURRENT_SOURCE_DIR}/flows/run-flow.sh
                ${flow} $<TARGET_FILE:kxexam-host> ${PROJECT_SOURCE_DIR}/samples)
    set_tests_properties(flow_${flow} PROPERTIES TIMEOUT 180 LABELS "flow;web;x11")
    set_property(TEST flow_${flow} APPEND PROPERTY ENVIRONMENT ${KX_WEB_SANITIZER_ENV})
endforeach()

# scripts/demo.sh as a new user runs it, on the Xvfb screen it starts itself,
# with this tree's host: alone (the default picture), the practice and the exam
# sample to a screenshot, the practice sample to its exit, a refused start
# argument ended by --screenshot and by --quit-after, and the page's notices
# for a paper too large for the web channel and for none.
foreach(case nodisplay practice exam practice_exit refused_shot refused_quit page_toolarge page_nofiles)
    add_test(NAME flow_demo_${case}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/flows/run-demo.sh ${case} $<TARGET_FILE:kxexam-host> ${PROJECT_SOURCE_DIR})
    set_tests_properties(flow_demo_${case} PROPERTIES TIMEOUT 180 LABELS "flow;web;x11")
    set_property(TEST flow_demo_${case} APPEND PROPERTY ENVIRONMENT ${KX_WEB_SANITIZER_ENV})
endforeach()
