# Read by ctest after it has listed the GoogleTest cases (torvane_tests_TESTS):
# labels and costs by test name.
#
# Labels, for choosing what a run takes (ctest -L / -LE):
#   window   opens the game's real window, or a box, on a private X server
#            and plays it in real time: mostly waiting on the wall clock.
#   package  builds the Debian package and checks it.
# Every other test is "cpus" bound: each one asks for a slot of the "cpus"
# resource, so that a run with --resource-spec-file (./run-tests gives one
# with a slot per core) keeps the busy tests to one a core while the
# waiting window tests run beside them.

set(window_suites Window ScalingFullScreen ScalingWindowed PadInWindow PadButtons PadPlaysTheGame
    PadPlaysPractice RecordingInTheWindow WindowSettings)
set(window_tests StartErrors.ShowABoxAsWellAsTheLineOnStandardError
    Package.StartsFromItsMenuEntryAndRemembersTheWindow)
list(JOIN window_suites "|" window_suite_names)
list(JOIN window_tests "|" window_test_names)
string(REPLACE "." "\\." window_test_names "${window_test_names}")
set(window_pattern "^(([A-Za-z0-9_]+/)?(${window_suite_names})\\.|(${window_test_names})$)")

# About how many seconds each takes in the sanitized build: ctest starts the
# longest first, so that the parallel runs end together rather than one
# long test running on alone at the end. The rest take a second or less.
set(costs
    "^Package\\." 70
    "PadPlaysPractice\\..*/Scuds$" 70
    "^RecordingInTheWindow\\.A" 12
    "PadPlaysPractice\\..*/Tomahawk$" 12
    "^Window\\.PointerFollows" 12
    "^CampaignPlayTest\\.WonCampaign" 10
    "^ScalingWindowed\\." 5
    "^SoundData\\.AdplayPlaysEverySong" 5
    "^PadPlaysTheGame\\." 4
    "KilledWhileWriting\\." 4
    "^PadInWindow\\." 3
    "^FmCore\\." 3)

foreach(test IN LISTS torvane_tests_TESTS)
  set(window OFF)
  set(package OFF)
  if(test MATCHES "${window_pattern}")
    set(window ON)
  endif()
  if(test MATCHES "^Package\\.")
    set(package ON)
  endif()
  if(window AND package)
    set_tests_properties("${test}" PROPERTIES LABELS "window;package")
  elseif(window)
    set_tests_properties("${test}" PROPERTIES LABELS window)
  elseif(package)
    set_tests_properties("${test}" PROPERTIES LABELS package)
  endif()
  # A package test waits on the one package build, which keeps two cores
  # busy: it holds its slot.
  if(NOT window OR package)
    set_tests_properties("${test}" PROPERTIES RESOURCE_GROUPS "cpus:1")
  endif()
  set(pairs ${costs})
  while(pairs)
    list(POP_FRONT pairs pattern seconds)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${seconds})
      break()
    endif()
  endwhile()
endforeach()
