# The drawn file read back by an XML parser, rendered and printed, as a person
# opening it would; native builds only.
function(prosta_add_sketch_checks)
  prosta_python_check_program(sketch_program "the sketch's file is")
  if(NOT sketch_program)
    return()
  endif()
  set(check ${CMAKE_CURRENT_SOURCE_DIR}/check_sketch.py)
  add_test(NAME sketch_svg COMMAND Python3::Interpreter ${check} svg ${sketch_program} ${PROSTA_E2E_LAUNCHER})
  # The README's picture is drawn again and must come out byte for byte: on
  # another target this is the check that the layout is the same everywhere.
  add_test(NAME sketch_example
           COMMAND Python3::Interpreter ${check} example ${sketch_program} ${PROJECT_SOURCE_DIR}/docs
                   ${PROSTA_E2E_LAUNCHER})
  # A page rendered by rsvg-convert, and the HTML form printed by headless
  # Chromium; each is skipped when its tool is missing.
  foreach(tool render print)
    add_test(NAME sketch_${tool} COMMAND Python3::Interpreter ${check} ${tool} ${sketch_program} ${PROSTA_E2E_LAUNCHER})
    set_tests_properties(sketch_${tool} PROPERTIES TIMEOUT ${PROSTA_TEST_HANG_GUARD} SKIP_RETURN_CODE 77)
  endforeach()
  # The label rule on a dense survey and the scale chosen for a long line's labels.
  add_test(NAME sketch_labels COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/check_labels.py
                                      ${sketch_program} ${PROSTA_E2E_LAUNCHER})
  set_tests_properties(sketch_svg sketch_example sketch_labels PROPERTIES TIMEOUT ${PROSTA_TEST_HANG_GUARD})
endfunction()
prosta_add_sketch_checks()
