# The drawn file read back by an XML parser and rendered, as a person opening
# it would; native builds only.
function(prosta_add_sketch_checks)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  if(PROSTA_E2E_BATCH_PROGRAM)
    set(sketch_program ${PROSTA_E2E_BATCH_PROGRAM})
  elseif(PROSTA_E2E_PROGRAM)
    # A tree that tests a prosta built elsewhere has no prosta-batch of that target here.
    return()
  else()
    set(sketch_program $<TARGET_FILE:prosta-batch>)
  endif()
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(WARNING "No python3: the sketch's file is not checked")
    return()
  endif()
  set(check ${CMAKE_CURRENT_SOURCE_DIR}/check_sketch.py)
  add_test(NAME sketch_svg COMMAND Python3::Interpreter ${check} svg ${sketch_program} ${PROSTA_E2E_LAUNCHER})
  # The README's picture is drawn again and must come out byte for byte: on
  # another target this is the check that the layout is the same everywhere.
  add_test(NAME sketch_example
           COMMAND Python3::Interpreter ${check} example ${sketch_program} ${PROJECT_SOURCE_DIR}/docs
                   ${PROSTA_E2E_LAUNCHER})
  find_program(PROSTA_SVG_RENDERER rsvg-convert)
  if(PROSTA_SVG_RENDERER)
    add_test(NAME sketch_render
             COMMAND Python3::Interpreter ${check} render ${sketch_program} ${PROSTA_SVG_RENDERER}
                     ${PROSTA_E2E_LAUNCHER})
  else()
    message(WARNING "No rsvg-convert: the sketch is not rendered in the tests")
  endif()
  set_tests_properties(sketch_svg sketch_example PROPERTIES TIMEOUT 300)
endfunction()
prosta_add_sketch_checks()
