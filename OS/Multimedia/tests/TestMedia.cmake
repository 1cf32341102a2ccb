# The test media of the multimedia and audio tests (TestMedia.h), made at build time on the build
# machine with sox and oggenc (scripts/setup installs both) into <build>/test-media. No test runs
# a tool: the Windows tests run under Wine, where neither exists. Included by each folder whose
# tests use them; `marlin_test_media(<target>)` makes the target wait for the media and tells it
# where they are (MARLIN_TEST_MEDIA_DIR, read by TestMedia::built).
#
# Under Wine a path from the root ("/work/...") names the build machine's file: Wine's drive Z:
# is the root, and CTest starts the tests in their source folder, which is on Z:.
set(MARLIN_TEST_MEDIA_DIR ${CMAKE_BINARY_DIR}/test-media)

if(NOT TARGET TestMedia)
  find_program(SOX sox REQUIRED)
  find_program(OGGENC oggenc REQUIRED)
  set(media_outputs "")

  # `sox -n <format> <name> synth <synthesis>`.
  function(marlin_media_wav name format synthesis)
    separate_arguments(format UNIX_COMMAND "${format}")
    separate_arguments(synthesis UNIX_COMMAND "${synthesis}")
    add_custom_command(OUTPUT ${MARLIN_TEST_MEDIA_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MARLIN_TEST_MEDIA_DIR}
      COMMAND ${SOX} -n ${format} ${MARLIN_TEST_MEDIA_DIR}/${name} synth ${synthesis}
      VERBATIM)
    set(media_outputs ${media_outputs} ${MARLIN_TEST_MEDIA_DIR}/${name} PARENT_SCOPE)
  endfunction()

  # `oggenc <options>` of a WAV made above.
  function(marlin_media_ogg name wav options)
    separate_arguments(options UNIX_COMMAND "${options}")
    add_custom_command(OUTPUT ${MARLIN_TEST_MEDIA_DIR}/${name}
      COMMAND ${OGGENC} -Q ${options} -o ${MARLIN_TEST_MEDIA_DIR}/${name} ${MARLIN_TEST_MEDIA_DIR}/${wav}
      DEPENDS ${MARLIN_TEST_MEDIA_DIR}/${wav}
      VERBATIM)
    set(media_outputs ${media_outputs} ${MARLIN_TEST_MEDIA_DIR}/${name} PARENT_SCOPE)
  endfunction()

  # The audio library's tests (AudioFixture.h's Media).
  marlin_media_wav(tone16.wav "-r 44100 -c 2 -b 16" "1 sine 440 vol 0.5")
  marlin_media_wav(tone8.wav "-r 22050 -c 1 -b 8 -e unsigned-integer" "1 sine 440 vol 0.5")
  marlin_media_wav(sweep16.wav "-r 44100 -c 2 -b 16" "3 sine 100-3000 vol 0.5")
  marlin_media_wav(alaw.wav "-r 8000 -c 1 -e a-law" "0.5 sine 440")
  marlin_media_wav(music6.wav "-r 44100 -c 2 -b 16" "6 sine 200-2000 vol 0.4")
  marlin_media_wav(long44.wav "-r 44100 -c 2 -b 16" "10 sine 300-1200 sine 500 vol 0.4")
  marlin_media_ogg(music44.ogg long44.wav "-q 4")
  marlin_media_wav(short22.wav "-r 22050 -c 1 -b 16" "3 sine 440 vol 0.5")
  marlin_media_ogg(music22.ogg short22.wav "-q 2")
  # The decoders' tests.
  marlin_media_wav(stereo.wav "-r 44100 -c 2 -b 16" "0.5 sine 440")
  marlin_media_wav(plain.wav "-r 22050 -c 1 -b 16" "0.1 sine 440")
  marlin_media_wav(base.wav "-r 22050 -c 2 -b 16" "0.2 sine 440")
  marlin_media_wav(fuzzbase.wav "-r 22050 -c 1 -b 16" "0.3 sine 440")
  marlin_media_ogg(fuzzbase.ogg fuzzbase.wav "-q 1")
  marlin_media_wav(mono22.wav "-r 22050 -c 1 -b 16" "2 sine 440")
  marlin_media_ogg(mono22.ogg mono22.wav "-q 4")
  marlin_media_wav(stereo44.wav "-r 44100 -c 2 -b 16" "2 sine 440")
  marlin_media_ogg(managed.ogg stereo44.wav "--managed -b 160")
  marlin_media_wav(second22.wav "-r 22050 -c 1 -b 16" "1 sine 440")
  marlin_media_ogg(second22.ogg second22.wav "-q 4")
  # Links of chained files in other formats than second22.ogg: the rate, the channels.
  marlin_media_wav(mono44.wav "-r 44100 -c 1 -b 16" "0.5 sine 330")
  marlin_media_ogg(mono44.ogg mono44.wav "-q 4")
  marlin_media_ogg(stereo22.ogg base.wav "-q 4")
  # PlaySoundA's test, and the audio device through SDL's disk driver (Linux).
  marlin_media_wav(beep.wav "-r 22050 -c 1 -b 16" "0.5 sine 440 vol 0.5")
  marlin_media_wav(devicetone.wav "-r 44100 -c 2 -b 16" "3 sine 440 vol 0.5")

  add_custom_target(TestMedia DEPENDS ${media_outputs} COMMENT "Synthesizing the test media")
endif()

function(marlin_test_media target)
  add_dependencies(${target} TestMedia)
  target_compile_definitions(${target} PRIVATE MARLIN_TEST_MEDIA_DIR="${MARLIN_TEST_MEDIA_DIR}")
endfunction()
