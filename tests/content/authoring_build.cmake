# The content tool's build as an author meets it: a failing puzzle or a wrong difficulty writes
# nothing, a set file already in the assets is replaced only when asked, the rating's difficulty
# is written where the source leaves it out.
# cmake -DTOOL=... -DFIXTURES=... -DWORK=... -P authoring_build.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/assets/Easy_Levels)

function(build expect_code expect_text)
  execute_process(COMMAND ${TOOL} build ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expect_code)
    message(FATAL_ERROR "build ${ARGN}: exit ${code}, expected ${expect_code}\n${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expect_text}")
    message(FATAL_ERROR "build ${ARGN}: no \"${expect_text}\" in\n${out}${err}")
  endif()
endfunction()

function(expect_absent path)
  if(EXISTS ${path})
    message(FATAL_ERROR "${path} was written")
  endif()
endfunction()

# A puzzle that needs a guess, or carries another difficulty than it rates: nothing written.
build(1 "nothing written" ${FIXTURES}/needs_a_guess.txt -o ${WORK}/guess.xml)
expect_absent(${WORK}/guess.xml)
build(1 "rates 1 but the source says \"4\".*nothing written" ${FIXTURES}/wrong_difficulty.txt --assets ${WORK}/assets)
expect_absent(${WORK}/assets/Easy_Levels/01_Wrong.xml)

# A new set is written, with the difficulty its rating gives.
build(0 "wrote" ${FIXTURES}/two_hearts.txt --assets ${WORK}/assets)
file(READ ${WORK}/assets/Easy_Levels/01_Hearts.xml first)
if(NOT first MATCHES "<puzzle name=\"Heart\" difficulty=\"1\">" OR NOT first MATCHES "<puzzle name=\"Arrow\" difficulty=\"[12]\">")
  message(FATAL_ERROR "no rated difficulty in\n${first}")
endif()
# The same set again changes nothing; a shipped file that differs stays unless --replace.
build(0 "unchanged" ${FIXTURES}/two_hearts.txt --assets ${WORK}/assets)
file(WRITE ${WORK}/assets/Easy_Levels/01_Hearts.xml "<set name=\"Hearts\" art=\"WM1\"/>\n")
build(1 "exists and differs; nothing written" ${FIXTURES}/two_hearts.txt --assets ${WORK}/assets)
file(READ ${WORK}/assets/Easy_Levels/01_Hearts.xml kept)
if(NOT kept STREQUAL "<set name=\"Hearts\" art=\"WM1\"/>\n")
  message(FATAL_ERROR "the shipped set was replaced without --replace")
endif()
build(0 "wrote" ${FIXTURES}/two_hearts.txt --assets ${WORK}/assets --replace)
file(READ ${WORK}/assets/Easy_Levels/01_Hearts.xml replaced)
if(NOT replaced STREQUAL first)
  message(FATAL_ERROR "--replace did not write the set")
endif()
