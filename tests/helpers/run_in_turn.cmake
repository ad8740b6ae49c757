# Runs the game on each script of SCRIPTS in turn, on one data directory, as a player who
# closes the app and opens it again: the first run starts on fresh data, the later ones find
# what the earlier ones left. Stops at the first run that fails.
# cmake -DGAME=... -DDATA=... -DSCRIPTS="a.script;b.script" -P run_in_turn.cmake
set(fresh --fresh-data)
foreach(script IN LISTS SCRIPTS)
  message(STATUS "run ${script}")
  execute_process(COMMAND ${GAME} --headless --data-dir ${DATA} ${fresh} --script ${script} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit ${code})")
  endif()
  set(fresh "")
endforeach()
